#pragma once
// Which collider pairs can meet at all (see PhysicsWorld.h).
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/internal/Proxies.h"

namespace engine {

// The rules that do not change while both colliders stay registered: checked when the
// broadphase first pairs them.
inline bool MayEverMeet(const ColliderProxy& a, const ColliderProxy& b) {
  if (&a == &b) return false;
  if (!a.body && !b.body) return false;  // two static colliders
  return a.body != b.body;               // parts of one body
}

// The layer rule, read every step so that layer changes apply at once (the proxies' layers
// are refreshed before the step whenever an object's layer changed).
inline bool LayersMeet(const LayerCollisionMatrix& m, const ColliderProxy& a, const ColliderProxy& b) {
  return m.Collides(a.layer, b.layer);
}

}  // namespace engine
