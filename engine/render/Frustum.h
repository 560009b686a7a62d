#pragma once
// The six planes of a camera's view volume, for box tests.
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"

namespace engine {

class Frustum {
 public:
  // From a view-projection matrix into GL clip space.
  explicit Frustum(const Matrix4& viewProjection);
  // False only when the box lies wholly outside one of the planes.
  bool Intersects(const Bounds& box) const;

 private:
  struct Plane {
    Vec3 normal;
    float d;
  };
  Plane planes_[6];
};

}  // namespace engine
