#include "game/fish/Roll.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collision.h"
#include "game/fish/Fish.h"

namespace {

// The other body's object, if it carries `tag`.
engine::SceneObject* Tagged(const engine::Collision& c, const std::string& tag) {
  engine::SceneObject* o = c.gameObject.Get();
  return o && o->CompareTag(tag) ? o : nullptr;
}

}  // namespace

IRoller* Roll::roller() const { return roller_.Get() ? rollerAs_ : nullptr; }

void Roll::OnCreated() {
  for (const engine::Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* r = dynamic_cast<IRoller*>(c.get())) {
        roller_ = c.get();
        rollerAs_ = r;
        return;
      }
}

void Roll::OnContactStay(const engine::Collision& c) {
  engine::SceneObject* touched = Tagged(c, compareTag);
  if (!touched || !brain || c.contactCount == 0) return;
  Fish* fish = FishOn(*touched);
  if (!fish) return;
  const engine::ContactPoint& k = c.GetContact(0);
  const float force = brain->Force();
  fish->OnGrinding(k.point + k.normal * brain->forceOffset, force, hardness);
  if (IRoller* r = roller()) r->OnRolling(SpeedFactor(force));
}

void Roll::OnContactEnd(const engine::Collision& c) {
  if (!Tagged(c, compareTag)) return;
  if (IRoller* r = roller()) r->OnRolling(1);
}

// The fish pressed at one step is mostly the one pressed at the step before: its component
// is kept while it lives (a component added later comes after it, so it stays the first).
Fish* Roll::FishOn(engine::SceneObject& touched) {
  if (touched_.Get() != &touched || !fish_) {
    touched_ = &touched;
    fish_ = touched.GetComponent<Fish>();
  }
  return fish_.Get();
}

float Roll::SpeedFactor(float force) {
  if (force != 0) return hardness / force;
  if (!warnedZeroForce_) {
    warnedZeroForce_ = true;
    engine::LogOf(engine()).Warning("Roll force is 0; the speed factor stays 1", &gameObject());
  }
  return 1;
}

void Roll::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("brain", brain);
  v.Field("compareTag", compareTag);
}
