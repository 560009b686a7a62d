#pragma once
// Each frame, tests every renderer against the view of every camera. A renderer that was
// seen and is now outside all of them raises the became-invisible hook on the enabled
// components of its object, once. Runs alike in windowed and headless runs.
#include <vector>

namespace engine {

class Camera;
class Renderer;

class Visibility {
 public:
  static void Update(const std::vector<Renderer*>& renderers, const std::vector<Camera*>& cameras);
};

}  // namespace engine
