/*
 * Turns an input vector into a rigid-body move and a partial turn, and passes animation values to
 * the animator. Move scales by the fixed physics step, so it should be called once per physics
 * step.
 */
#include "game/player/Player.h"

#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/FieldVisitor.h"
#include "game/player/WalkLimits.h"

namespace QuendoLibrary {

using engine::Quat;
using engine::Vec3;

void Player::Move(Vec3 input) {
  // Unset references are content errors; the move is skipped rather than crash.
  if (!m_rigidbody || !brain) return;
  const float dt = engine::TimeOf(engine()).fixedDeltaTime();
  Vec3 p = transform().position();
  Vec3 goal = p + (input * WalkSpeed()) * dt;
  // A character with walk limits stays on the walkable area and out of the props.
  const WalkLimits* limits = walkLimits();
  if (limits) goal = limits->LimitMove(p, goal);
  m_rigidbody->MovePosition(goal);
  // A zero input gives no direction to look along, so the character keeps its rotation.
  if (input == Vec3::Zero()) return;
  Quat target = Quat::LookRotation(input, Vec3::Up());
  // The clamp keeps a large dirInterpolation from turning past the target; a value of 10 with a
  // 0.02 s step turns a fifth of the remaining angle.
  float t = engine::mathf::Clamp01(brain->dirInterpolation * dt);
  Quat turned = Quat::Slerp(transform().rotation(), target, t);
  // The turn is limited at the goal, not at p, because that is where the character is being moved
  // to.
  if (limits) turned = limits->LimitTurn(goal, transform().rotation(), turned);
  transform().SetRotation(turned);
}

float Player::WalkSpeed() const {
  if (walkSpeed_ > 0) return walkSpeed_;
  return brain ? brain->maxDistanceDelta : 0.0f;
}

void Player::SetWalkSpeed(float speed) { walkSpeed_ = std::isfinite(speed) && speed > 0 ? speed : 0.0f; }

const WalkLimits* Player::walkLimits() const {
  if (WalkLimits* found = limits_.Get()) return found;
  WalkLimits* found = GetComponent<WalkLimits>();
  // A null result is stored too, so a character without limits repeats the component lookup on
  // every call.
  limits_ = engine::Ref<WalkLimits>(found);
  return found;
}

void Player::Run(float value) {
  if (!m_animator || !brain) return;
  m_animator->SetFloat("Speed", value, brain->runningDampTime, brain->runningDeltaTime);
}

void Player::SetTrigger(std::string name) {
  if (m_animator) m_animator->SetTrigger(name);
}

void Player::SetTrueAnimParam(std::string name) {
  if (m_animator) m_animator->SetBool(name, true);
}

void Player::SetFalseAnimParam(std::string name) {
  if (m_animator) m_animator->SetBool(name, false);
}

void Player::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("m_animator", m_animator);
  v.Field("m_rigidbody", m_rigidbody);
  v.Field("brain", brain);
}

}  // namespace QuendoLibrary
