#include "game/player/Fisherman.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"

using engine::Vec3;

void Fisherman::OnPhysicsStep() {
  if (!joystick) return;
  input = {joystick->Horizontal(), 0, joystick->Vertical()};
  const float s = input.SqrMagnitude();
  if (s <= 0.01f) {
    Run(0);
    if (m_rigidbody) m_rigidbody->SetVelocity(Vec3::Zero());
    return;
  }
  if (s > 1) input = input.Normalized();
  const float k = s * moveHardness;
  // The stick's direction scaled by k, so that the speed grows with the square of the
  // deflection (half deflection: a quarter of full speed); `input` itself keeps its length.
  Move(input.Normalized() * k);
  Run(k * (brain ? brain->runningMultiplier : 0.0f));
}

void Fisherman::OnInteract(Roe* roe) {
  if (container && roe) container->Collect(roe);
}

void Fisherman::SetControlable(bool state) {
  if (!joystick) return;
  joystick->gameObject().SetActive(state);
  joystick->ResetInput();
}

void Fisherman::VisitFields(engine::FieldVisitor& v) {
  Player::VisitFields(v);
  v.Field("joystick", joystick);
  v.Field("container", container);
}
