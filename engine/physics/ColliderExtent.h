#pragma once
// One collider of a description of colliders (PhysicsWorld::DescribeColliders): where its
// part of the description begins, and the ground its shape covers, the x and z extent of
// its box in the world (margins included).
#include <cstddef>

namespace engine {

struct ColliderExtent {
  size_t begin = 0;
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

}  // namespace engine
