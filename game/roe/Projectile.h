#pragma once
// Launches a rigid body so that, under gravity, it lands on the target after `duration`
// seconds, and samples that arc. Launching disposes of the projectile: the body reference is
// dropped once, so a launched projectile needs a new body to launch again.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/roe/IProjectile.h"

namespace QuendoLibrary {

class Projectile : public IProjectile {
 public:
  // Gravity starts as the body's physics world's (its y component), the default without a body.
  explicit Projectile(engine::Rigidbody* body);

  IProjectile& SetRigidbody(engine::Rigidbody* body) override;
  IProjectile& SetTime(float time) override;
  IProjectile& SetGravity(float gravity) override;
  IProjectile& SetTarget(engine::Vec3 target) override;
  // segment + 1 points: the positions at i / segment seconds, then the target. A negative
  // segment count gives no points.
  IProjectile& GetTrajectory(int32_t segment, std::vector<engine::Vec3>& points) override;
  // Without a body nothing is launched and nothing changes.
  IProjectile& Launch() override;
  void Dispose() { Dispose(true); }

  engine::Vec3 velocity() const { return _velocity; }
  engine::Vec3 origin() const { return _origin; }
  engine::Rigidbody* rigidbody() const { return rigidbody_.Get(); }

 protected:
  virtual void Dispose(bool disposing);

 private:
  engine::Vec3 GetVelocity() const;
  engine::Vec3 GetPosInTime(engine::Vec3 velocity, float time) const;

  float duration = 1;
  float gravity;
  engine::Vec3 _velocity{};
  engine::Vec3 _origin{};
  engine::Vec3 _target{};
  engine::Ref<engine::Rigidbody> rigidbody_;
  bool disposedValue = false;
};

}  // namespace QuendoLibrary
