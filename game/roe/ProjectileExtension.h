#pragma once
// Starts a fluent projectile launch for a rigid body:
//   ProjectileExtension::ProjectileMotion(body)->SetTime(1.2f).SetTarget(p).Launch();
#include <memory>

#include "game/roe/Projectile.h"

namespace QuendoLibrary {

class ProjectileExtension {
 public:
  static std::unique_ptr<IProjectile> ProjectileMotion(engine::Rigidbody* body) {
    return std::make_unique<Projectile>(body);
  }
};

}  // namespace QuendoLibrary
