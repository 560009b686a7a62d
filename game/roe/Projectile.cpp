/*
 * Solves for the launch velocity that reaches a target in a given time, and samples the resulting
 * arc. The setters only store values; Launch then reads the body's position, computes the velocity
 * and lets the body go. GetTrajectory uses the origin and velocity left by Launch, which are zero
 * before it.
 */
#include "game/roe/Projectile.h"

#include <cmath>

#include "engine/physics/Physics.h"

namespace QuendoLibrary {

using engine::Vec3;

Projectile::Projectile(engine::Rigidbody* body)
    : gravity((body ? engine::Physics(body->engine()).gravity() : engine::Physics::kDefaultGravity).y),
      rigidbody_(body) {}

IProjectile& Projectile::SetRigidbody(engine::Rigidbody* body) {
  rigidbody_ = body;
  return *this;
}

IProjectile& Projectile::SetTime(float time) {
  duration = time;
  return *this;
}

IProjectile& Projectile::SetGravity(float g) {
  gravity = g;
  return *this;
}

IProjectile& Projectile::SetTarget(Vec3 target) {
  _target = target;
  return *this;
}

IProjectile& Projectile::Launch() {
  engine::Rigidbody* body = rigidbody_.Get();
  if (!body) return *this;
  // GetVelocity measures from _origin, so this must be set first.
  _origin = body->transform().position();
  _velocity = GetVelocity();
  body->SetVelocity(_velocity);
  Dispose();
  return *this;
}

IProjectile& Projectile::GetTrajectory(int32_t segment, std::vector<Vec3>& points) {
  points.clear();
  if (segment < 0) return *this;
  points.resize(static_cast<size_t>(segment) + 1);
  // Samples at i / segment seconds: they cover the first second of flight whatever the duration.
  for (int32_t i = 0; i < segment; ++i)
    points[static_cast<size_t>(i)] = GetPosInTime(_velocity, static_cast<float>(i) / static_cast<float>(segment));
  // The last point is the exact target, free of rounding. With segment 0 the loop is skipped, so
  // nothing is divided by 0 and this is the only point.
  points[static_cast<size_t>(segment)] = _target;
  return *this;
}

// The duration must be above zero, since both speeds are divided by it. Moving 6 across and 2 up
// in 2 s under gravity 10 gives 6 / 2 = 3 across and 2 / 2 + 2 * 5 = 11 up; after 2 s the height
// is 22 - 20 = 2.
Vec3 Projectile::GetVelocity() const {
  const float t = duration;
  // Gravity pulls down whatever its sign: -10 and 10 give the same arc.
  const float g = std::fabs(gravity);
  Vec3 horizontal{_target.x - _origin.x, 0, _target.z - _origin.z};
  const float dist = horizontal.Magnitude();
  const Vec3 dir = horizontal.Normalized();
  const float speed = dist / t;
  return {speed * dir.x, (_target.y - _origin.y) / t + t * (g * 0.5f), speed * dir.z};
}

Vec3 Projectile::GetPosInTime(Vec3 v, float time) const {
  const float g = std::fabs(gravity);
  return {_origin.x + v.x * time, _origin.y + v.y * time - 0.5f * g * time * time, _origin.z + v.z * time};
}

void Projectile::Dispose(bool disposing) {
  if (disposedValue) return;
  if (disposing) rigidbody_.Reset();
  disposedValue = true;
}

}  // namespace QuendoLibrary
