/*
 * Drives transforms from named parameters once per late frame. Setters store values as floats in a
 * small list searched by name, and the late frame walks the bindings beside a list of states with
 * matching indices. Resolve finds a binding's target and records its rest pose, then Apply maps,
 * smooths and swings the parameter and writes the result relative to that pose. Triggers are
 * cleared after the whole pass, so several bindings can react to the same one.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"

namespace engine {

// Returns the existing entry, retagged with the new kind, or appends one at 0. The reference
// points into the vector, so it must not be kept across a call that may add a parameter.
Animator::Parameter& Animator::Get(std::string_view name, Kind kind) {
  for (Parameter& p : parameters_)
    if (p.name == name) {
      p.kind = kind;
      return p;
    }
  parameters_.push_back({std::string(name), kind, 0, 0});
  return parameters_.back();
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
  Parameter& p = Get(name, Kind::Float);
  p.value = value;
  // A plain set drops leftover speed, so a later damped set starts from rest.
  p.velocity = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Parameter& p = Get(name, Kind::Float);
  p.value = mathf::SmoothDamp(p.value, value, p.velocity, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) { Get(name, Kind::Bool).value = value ? 1.0f : 0.0f; }

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  // The kind must match too: a float parameter holding 1 still reads false here.
  return p && p->kind == Kind::Bool && p->value != 0;
}

void Animator::SetTrigger(std::string_view name) { Get(name, Kind::Trigger).value = 1; }

void Animator::ResetTrigger(std::string_view name) { Get(name, Kind::Trigger).value = 0; }

bool Animator::GetTrigger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Trigger && p->value != 0;
}

void Animator::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("bindings", bindings);
}

bool Animator::Resolve(const AnimatorBinding& b, BindingState& s) {
  if (s.target) return true;
  Transform* t = b.target.empty() ? &transform() : transform().Find(b.target);
  if (!t) {
    if (!s.warned) engine::LogOf(engine()).Warning("Animator: no child \"" + b.target + "\".", &gameObject());
    s.warned = true;
    return false;
  }
  // The pose found when the binding first takes hold is its rest pose.
  s.target = &t->gameObject();
  s.restPosition = t->localPosition();
  s.restRotation = t->localRotation();
  s.restScale = t->localScale();
  s.started = false;
  return true;
}

void Animator::Apply(const AnimatorBinding& b, BindingState& s, float dt) {
  const Parameter* p = Find(b.parameter);
  float target = b.Map(p ? p->value : 0.0f);
  // The first application jumps to the target instead of easing in from 0.
  if (!s.started || b.smoothing <= 0) s.value = target;
  else s.value += (target - s.value) * (1 - std::exp(-dt / b.smoothing));
  s.started = true;

  float out = s.value;
  if (b.frequency > 0) {
    // Phase counts cycles and wraps at 1: 0.9 plus 2 Hz for 0.1 s gives 0.1.
    s.phase = std::fmod(s.phase + b.frequency * dt, 1.0f);
    out *= std::sin(2 * kPi * s.phase);
  }
  Transform& t = s.target->transform();
  switch (b.property) {
    // Each case starts from the rest pose, not the current one, so output does not pile up over
    // frames.
    case AnimatorProperty::Rotation: t.SetLocalRotation(s.restRotation * Quat::AngleAxis(out, b.axis)); break;
    case AnimatorProperty::Position: t.SetLocalPosition(s.restPosition + b.axis * out); break;
    // For axis (0, 1, 0) and output 1.5 the factors are (1, 1.5, 1).
    case AnimatorProperty::Scale: t.SetLocalScale(Vec3::Scale(s.restScale, Vec3::One() + b.axis * (out - 1))); break;
  }
}

void Animator::OnLateFrame() {
  if (states_.size() != bindings.size()) states_.assign(bindings.size(), BindingState{});
  const float dt = engine::TimeOf(engine()).deltaTime();
  for (size_t i = 0; i < bindings.size(); ++i)
    if (Resolve(bindings[i], states_[i])) Apply(bindings[i], states_[i], dt);
  // Triggers that a binding has seen are used up.
  for (const AnimatorBinding& b : bindings)
    for (Parameter& p : parameters_)
      if (p.kind == Kind::Trigger && p.name == b.parameter) p.value = 0;
}

}  // namespace engine
