/*
 * Each frame the pointer is down, a ray from the main camera through it picks a collider, and the
 * force goes to that object's first IDeformable component.
 */
#include "game/fish/MeshDeformerInput.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/fish/IDeformable.h"

void MeshDeformerInput::OnFrame() {
  if (engine::InputOf(engine()).GetPointer()) HandleInput();
}

void MeshDeformerInput::HandleInput() {
  engine::Camera* camera = engine::Camera::FindMain(engine());
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics(engine()).Raycast(camera->ScreenPointToRay(engine::InputOf(engine()).pointerPosition()), hit))
    return;
  engine::Collider* collider = hit.collider.Get();
  if (!collider) return;
  // Parents are not searched: the deformable must sit on the collider's own object.
  for (const auto& c : collider->gameObject().components())
    if (auto* deformable = dynamic_cast<IDeformable*>(c.get())) {
      // Lifted off the surface along its normal: with forceOffset 0.1, a hit at y = 2 on an upward
      // face presses from y = 2.1.
      deformable->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
      return;
    }
}

void MeshDeformerInput::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("force", force);
  v.Field("forceOffset", forceOffset);
}
