#pragma once
// The character the player steers. Every physics step he turns the joystick into a
// ground-plane input and moves with it; the speed grows with the square of the deflection
// and is scaled by moveHardness, the speed factor his roller reports (a hard fish slows
// him). Roe he touches goes to his container.
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/fish/IRoller.h"
#include "game/player/Player.h"

class Roe;
class RoeContainer;

class Fisherman : public QuendoLibrary::Player, public IRoller {
  RR_TYPE(Fisherman, "")

 public:
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<RoeContainer> container;
  float moveHardness = 1;
  engine::Vec3 input{};

  void OnRolling(float hardness) override { moveHardness = hardness; }
  // Hands the roe to the container.
  void OnInteract(Roe* roe);
  // Shows or hides the joystick and resets its input.
  void SetControlable(bool state);

  void OnPhysicsStep() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
