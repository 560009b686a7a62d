/*
 * Hands one queued physics event to the components on both of its sides, A first and then B.
 * Trigger events go to the components on the collider's own object. Contact events also go to the
 * object of the body carrying the collider, with a Collision seen from the receiving side. Hooks
 * are free to destroy or deactivate things, so colliders, bodies and objects are held as weak
 * references and looked up again between calls.
 */
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/internal/PhysicsEvent.h"

namespace engine {
namespace {

// Calls `hook` on each enabled component of `target` whose type takes events of the kind
// (`hooks`, ComponentHooks bits), re-checking after every call, since a hook may deactivate
// or destroy the object or add components.
template <class Hook>
void ForEachReceiver(const Ref<SceneObject>& target, uint8_t hooks, Hook hook) {
  for (size_t i = 0;; ++i) {
    // The object and its component list are fetched afresh on each pass and walked by index,
    // because the last hook may have destroyed the object or grown the list, which would leave a
    // kept pointer or iterator dangling.
    SceneObject* o = target.Get();
    if (!o || !o->activeInHierarchy() || o->isPendingDestroy() || i >= o->components().size()) return;
    Component* c = o->components()[i].get();
    if (c->isEnabledHookActive() && (c->overriddenHooks() & hooks)) hook(*c);
  }
}

void SendTrigger(EventKind kind, const EventSide& self, const EventSide& other) {
  Ref<SceneObject> target(&self.collider->gameObject());
  ForEachReceiver(target, ComponentHooks::kTriggerEvents, [&](Component& c) {
    Collider* o = other.collider.Get();
    if (!o) return;
    if (kind == EventKind::Enter) c.OnTriggerEnter(*o);
    else if (kind == EventKind::Stay) c.OnTriggerStay(*o);
    else c.OnTriggerExit(*o);
  });
}

// Each side is told about the other: points lie on the other collider's surface and normals point
// from it towards the receiver, so B's are negated. If A falls at (0, -3, 0) onto a resting B, A
// gets that relative velocity and B gets (0, 3, 0).
Collision MakeCollision(const PhysicsEvent& e, bool sideA) {
  const EventSide& self = sideA ? e.a : e.b;
  const EventSide& other = sideA ? e.b : e.a;
  Collision c;
  c.collider = other.collider;
  c.rigidbody = other.body;
  if (Rigidbody* rb = other.body.Get()) c.gameObject = Ref<SceneObject>(&rb->gameObject());
  else if (Collider* col = other.collider.Get()) c.gameObject = Ref<SceneObject>(&col->gameObject());
  c.relativeVelocity = self.velocity - other.velocity;
  c.contactCount = e.contacts.count;
  for (int i = 0; i < e.contacts.count; ++i) {
    auto k = static_cast<size_t>(i);
    c.points[k].point = sideA ? e.contacts.onB[k] : e.contacts.onA[k];
    c.points[k].normal = sideA ? e.contacts.normalOnB[k] : -e.contacts.normalOnB[k];
    c.points[k].separation = e.contacts.separation[k];
  }
  return c;
}

void SendContact(const PhysicsEvent& e, bool sideA) {
  const EventSide& self = sideA ? e.a : e.b;
  const Collision collision = MakeCollision(e, sideA);
  auto hook = [&](Component& c) {
    if (e.kind == EventKind::Enter) c.OnContactBegin(collision);
    else if (e.kind == EventKind::Stay) c.OnContactStay(collision);
    else c.OnContactEnd(collision);
  };
  Ref<SceneObject> own(&self.collider->gameObject());
  ForEachReceiver(own, ComponentHooks::kContactEvents, hook);
  // A collider carried by a body on another object reports to that object as well.
  Rigidbody* rb = self.body.Get();
  // A body on the collider's own object is left out here, or its components would get the same
  // contact twice.
  if (rb && own.Get() && &rb->gameObject() != own.Get())
    ForEachReceiver(Ref<SceneObject>(&rb->gameObject()), ComponentHooks::kContactEvents, hook);
}

}  // namespace

void DeliverToReceivers(const PhysicsEvent& e) {
  for (bool sideA : {true, false}) {
    const EventSide& self = sideA ? e.a : e.b;
    const EventSide& other = sideA ? e.b : e.a;
    if (!self.collider || !other.collider) return;
    if (e.trigger) SendTrigger(e.kind, self, other);
    else SendContact(e, sideA);
  }
}

}  // namespace engine
