#pragma once
// Reusable movement of the player's character: given an input vector on the ground plane,
// moves the rigid body along it, turns the character toward it and drives the "Speed"
// animation parameter. A derived component decides when to call Move.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerBrain.h"

namespace QuendoLibrary {

class WalkLimits;

class Player : public engine::Component {
  RR_TYPE(Player, "QuendoLibrary")

 public:
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<PlayerBrain> brain;

  // Moves by input × the walking speed × the physics step and turns toward `input`.
  virtual void Move(engine::Vec3 input);
  // Distance per second for an input of length 1: the brain's maxDistanceDelta unless an
  // upgrade has set another (SetWalkSpeed; 0 or less, or not finite, goes back to the brain's).
  float WalkSpeed() const;
  void SetWalkSpeed(float speed);
  // Damped set of "Speed" with the brain's damp time and constant time step.
  virtual void Run(float value);
  virtual void SetTrigger(std::string name);
  virtual void SetTrueAnimParam(std::string name);
  virtual void SetFalseAnimParam(std::string name);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  // The character's walk limits, if it has them: looked up once, again if they go.
  const WalkLimits* walkLimits() const;
  mutable engine::Ref<WalkLimits> limits_;
  float walkSpeed_ = 0;  // 0: the brain's
};

}  // namespace QuendoLibrary
