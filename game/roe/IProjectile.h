#pragma once
// A fluent ballistic launch: wrap a rigid body, set flight time, gravity and target, launch,
// and optionally sample the arc as a polyline.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

namespace QuendoLibrary {

class IProjectile {
 public:
  virtual ~IProjectile() = default;
  virtual IProjectile& SetRigidbody(engine::Rigidbody* body) = 0;
  virtual IProjectile& SetTime(float time) = 0;
  virtual IProjectile& SetGravity(float gravity) = 0;
  virtual IProjectile& SetTarget(engine::Vec3 target) = 0;
  virtual IProjectile& GetTrajectory(int32_t segment, std::vector<engine::Vec3>& points) = 0;
  virtual IProjectile& Launch() = 0;
};

}  // namespace QuendoLibrary
