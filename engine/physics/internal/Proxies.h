#pragma once
// What the world keeps for each registered collider and rigid body.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/internal/ColliderShape.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, read every step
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
  bool carriedSolid = false;  // counted in its body's carriedSolids
  // Its object's layer as of the start of the step (BulletScene::RefreshLayers), read for
  // every pair the step looks at.
  int layer = 0;

  btCollisionObject* bulletObject() const;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  ColliderProxy* primary = nullptr;
  bool kinematic = false;  // as simulated (a mesh shape forces it)
  int carriedSolids = 0;   // solid colliders it carries besides its own shape
  bool movedOutside = false;  // out of Bullet's world, kinematic, moved at the last step
  bool warnedConcave = false;
  // Transform pose as the body last wrote it, to notice moves made by other code.
  Vec3 writtenPosition{};
  Quat writtenRotation{};
  bool hasWritten = false;
  // The transform's world version when the body last matched it (pose given to Bullet or
  // written back from it).
  uint64_t seenVersion = ~uint64_t{0};
};

inline btCollisionObject* ColliderProxy::bulletObject() const {
  return primary ? static_cast<btCollisionObject*>(body->body.get()) : object.get();
}

inline ColliderProxy* ProxyOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
