#pragma once
// Which collider pairs can meet at all (see PhysicsWorld.h).
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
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

// Whether a component on the object takes events of the kind (ComponentHooks bits), enabled
// or not: one enabled in the middle of an overlap finds the pair going on, as it would have.
inline bool HasReceiver(const SceneObject& o, uint8_t hooks) {
  for (const auto& c : o.components())
    if (c->overriddenHooks() & hooks) return true;
  return false;
}

// Whether anyone hears the pair's events: trigger events go to each collider's object,
// contact events also to the object of the body that carries it (see PhysicsWorld.h).
inline bool HeardBy(const ColliderProxy& p, bool trigger) {
  const SceneObject& own = p.collider->gameObject();
  const uint8_t hooks = trigger ? ComponentHooks::kTriggerEvents : ComponentHooks::kContactEvents;
  if (HasReceiver(own, hooks)) return true;
  if (trigger || !p.body) return false;
  const SceneObject& carrier = p.body->rigidbody->gameObject();
  return &carrier != &own && HasReceiver(carrier, hooks);
}

// A pair the solver has no use for only reports events; when no component on either side
// takes them, Bullet need not measure it at all.
inline bool Heard(const ColliderProxy& a, const ColliderProxy& b) {
  const bool trigger = a.collider->isTrigger() || b.collider->isTrigger();
  return HeardBy(a, trigger) || HeardBy(b, trigger);
}

}  // namespace engine
