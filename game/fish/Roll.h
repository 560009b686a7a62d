#pragma once
// The roller the fisherman carries. While its collider touches a fish, every physics step
// it presses the fish at the contact point with its force and reports hardness ÷ force to
// its carrier as his speed factor; when the contact ends the factor returns to 1.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fish/IRoller.h"
#include "game/fish/RollBrain.h"

class Fish;

class Roll : public engine::Component {
  RR_TYPE(Roll, "")

 public:
  engine::Ref<RollBrain> brain;
  std::string compareTag = "Fish";
  float hardness = 0;  // written by the fish on every press

  IRoller* roller() const;

  void OnCreated() override;
  void OnContactStay(const engine::Collision& c) override;
  void OnContactEnd(const engine::Collision& c) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  // hardness ÷ force; a force of 0 would divide by zero, so the factor stays 1 (one warning).
  float SpeedFactor(float force);
  Fish* FishOn(engine::SceneObject& touched);
  engine::Ref<engine::Component> roller_;  // the carrier, as the component it is
  IRoller* rollerAs_ = nullptr;             // the same, as a roller, while roller_ lives
  engine::Ref<engine::SceneObject> touched_;  // the object last pressed, and its fish
  engine::Ref<Fish> fish_;
  bool warnedZeroForce_ = false;
};
