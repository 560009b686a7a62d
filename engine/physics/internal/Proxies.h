#pragma once
// What the world keeps for each registered collider and rigid body.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/internal/ColliderShape.h"

namespace engine {

class Collider;
class Rigidbody;
struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  BodyProxy* body = nullptr;  // the carrying body; none for a static collider
  bool primary = false;       // the carrying body's own shape (then `object` is none)
  ColliderShape shape;
  std::unique_ptr<btCollisionObject> object;  // static or carried collision object
  // Pose last given to Bullet (object position, object rotation) and the scale it was
  // built with, to notice when the transform moved.
  Vec3 position{};
  Quat rotation{};
  // The transform's world version at the last look: while it stands, nothing moved.
  uint64_t seenVersion = ~uint64_t{0};

  btCollisionObject* bulletObject() const;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  ColliderProxy* primary = nullptr;
  bool kinematic = false;  // as simulated (a mesh shape forces it)
  bool warnedConcave = false;
  // Transform pose as the body last wrote it, to notice moves made by other code.
  Vec3 writtenPosition{};
  Quat writtenRotation{};
  bool hasWritten = false;
  // A kinematic body's transform version when its pose was last given to Bullet.
  uint64_t seenVersion = ~uint64_t{0};
};

inline btCollisionObject* ColliderProxy::bulletObject() const {
  return primary ? static_cast<btCollisionObject*>(body->body.get()) : object.get();
}

inline ColliderProxy* ProxyOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
