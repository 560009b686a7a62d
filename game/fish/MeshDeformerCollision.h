#pragma once
// Dents an object named "Deformable" where a body touches it (the name is compared, not
// the tag). The dent shows at the deformable's next Execute.
#include "engine/core/Component.h"

class MeshDeformerCollision : public engine::Component {
  RR_TYPE(MeshDeformerCollision, "")

 public:
  float force = 10;
  float forceOffset = 0.1f;

  void OnContactBegin(const engine::Collision& c) override;
  void VisitFields(engine::FieldVisitor& v) override;
};
