#pragma once
// The nearest hit of a ray cast.
#include "engine/math/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};        // unit surface normal at the hit, facing the ray
  float distance = 0;   // from the ray's origin
  Ref<Collider> collider;  // reads as none once the collider is destroyed
};

// Whether a ray cast can hit trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
