#pragma once
// A collider's shape in its object's local space, before the object's scale, as the
// physics world builds it.
#include <memory>

#include "engine/math/Math.h"

namespace engine {

struct TriangleMesh;

struct ColliderGeometry {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{};
  Vec3 size{1, 1, 1};  // box
  float radius = 0.5f; // sphere, capsule, cylinder
  float height = 2;    // capsule (end to end, caps included), cylinder
  int direction = 1;   // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const TriangleMesh> mesh;
};

}  // namespace engine
