/*
 * Turns the start of a contact into a single dent, pressed at the first contact point moved along
 * its normal by forceOffset.
 */
#include "game/fish/MeshDeformerCollision.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collision.h"
#include "game/fish/Deformable.h"

void MeshDeformerCollision::OnContactBegin(const engine::Collision& c) {
  engine::SceneObject* touched = c.gameObject.Get();
  // Without a contact point there is nothing for GetContact(0) to read.
  if (!touched || touched->GetName() != "Deformable" || c.contactCount == 0) return;
  auto* deformable = touched->GetComponent<Deformable>();
  if (!deformable) return;
  const engine::ContactPoint& k = c.GetContact(0);
  deformable->AddDeformingForce(k.point + k.normal * forceOffset, force);
}

void MeshDeformerCollision::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("force", force);
  v.Field("forceOffset", forceOffset);
}
