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

// Aligned to a cache line: what the step reads of every pair it looks at (the pair rules and
// the event bookkeeping) comes first and shares that line.
struct alignas(64) ColliderProxy {
  Collider* collider = nullptr;
  uint64_t id = 0;  // the collider's instance id, which orders its pairs
  // The event kinds (ComponentHooks bits) that components take on its object, and for contact
  // events also on the object of its carrying body, as of `hearsStamp` (PairRules.h).
  uint64_t hearsStamp = ~uint64_t{0};
  BodyProxy* body = nullptr;  // the carrying body; none for a static collider
  // Its object's layer as of the start of the step (BulletScene::RefreshLayers), read for
  // every pair the step looks at.
  int layer = 0;
  uint8_t hears = 0;
  // The collider's trigger flag, kept here whenever it changes (a change rebuilds the collider).
  bool trigger = false;
  bool primary = false;       // the carrying body's own shape (then `object` is none)
  bool carriedSolid = false;  // counted in its body's carriedSolids
  ColliderShape shape;
  const Transform* transform = nullptr;  // the collider's
  std::unique_ptr<btCollisionObject> object;  // static or carried collision object
  // Its place in the scene's list of colliders (and of their transforms' versions).
  size_t slot = 0;
  // Pose last given to Bullet (object position, object rotation) and the scale it was
  // built with, to notice when the transform moved.
  Vec3 position{};
  Quat rotation{};

  btCollisionObject* bulletObject() const;
};

struct BodyProxy {
  // What every step reads of every body comes first.
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;  // the body's
  // The transform's world version when the body last matched it (pose given to Bullet or
  // written back from it).
  uint64_t seenVersion = ~uint64_t{0};
  bool pending = false;       // MovePosition or MoveRotation asked for a move this step
  bool movedOutside = false;  // out of Bullet's world, kinematic, moved at the last step
  bool kinematic = false;     // as simulated (a mesh shape forces it)
  bool warnedConcave = false;
  bool hasWritten = false;
  int carriedSolids = 0;  // solid colliders it carries besides its own shape
  std::unique_ptr<btRigidBody> body;
  ColliderProxy* primary = nullptr;
  // Transform pose as the body last wrote it, to notice moves made by other code.
  Vec3 writtenPosition{};
  Quat writtenRotation{};
};

inline btCollisionObject* ColliderProxy::bulletObject() const {
  return primary ? static_cast<btCollisionObject*>(body->body.get()) : object.get();
}

inline ColliderProxy* ProxyOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
