#pragma once
// Each frame, tests every renderer against the view of every camera. A renderer that was
// seen and is now outside all of them raises the became-invisible hook on the enabled
// components of its object, once. Runs alike in windowed and headless runs.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class Renderer;

class Visibility {
 public:
  void Update(const std::vector<Renderer*>& renderers, const std::vector<Camera*>& cameras);

 private:
  // Kept between frames so that a warm pass allocates nothing.
  std::vector<Frustum> views_;
  std::vector<Ref<SceneObject>> left_;
};

}  // namespace engine
