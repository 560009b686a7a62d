#pragma once
// The plain triangles a mesh collider is built from, in its object's local space: vertices
// and three indices per triangle, counter-clockwise seen from outside.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

}  // namespace engine
