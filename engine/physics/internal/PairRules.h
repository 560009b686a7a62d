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

// The event kinds (ComponentHooks bits) that components on the object take, enabled or not:
// one enabled in the middle of an overlap finds the pair going on, as it would have.
inline uint8_t EventHooksOf(const SceneObject& o) {
  uint8_t bits = 0;
  for (const auto& c : o.components()) bits |= c->overriddenHooks();
  return bits & (ComponentHooks::kTriggerEvents | ComponentHooks::kContactEvents);
}

// Which event kinds reach someone from the collider's side: trigger events go to its object,
// contact events to it and to the object of the body that carries it (see PhysicsWorld.h).
// Kept on the proxy while `stamp` (which moves whenever components or bodies change) stands.
inline uint8_t Hears(ColliderProxy& p, uint64_t stamp) {
  if (p.hearsStamp == stamp) return p.hears;
  const SceneObject& own = p.collider->gameObject();
  uint8_t bits = EventHooksOf(own);
  const SceneObject* carrier = p.body ? &p.body->rigidbody->gameObject() : nullptr;
  if (carrier && carrier != &own) bits |= EventHooksOf(*carrier) & ComponentHooks::kContactEvents;
  p.hears = bits;
  p.hearsStamp = stamp;
  return bits;
}

// A pair the solver has no use for only reports events; when no component on either side
// takes them, Bullet need not measure it at all.
inline bool Heard(ColliderProxy& a, ColliderProxy& b, uint64_t stamp) {
  const bool trigger = a.trigger || b.trigger;
  const uint8_t kind = trigger ? ComponentHooks::kTriggerEvents : ComponentHooks::kContactEvents;
  return ((Hears(a, stamp) | Hears(b, stamp)) & kind) != 0;
}

}  // namespace engine
