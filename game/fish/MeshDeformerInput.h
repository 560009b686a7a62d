#pragma once
// Dents whatever deformable is under the pressed pointer, every frame it is held.
#include "engine/core/Component.h"

class MeshDeformerInput : public engine::Component {
  RR_TYPE(MeshDeformerInput, "")

 public:
  float force = 10;
  float forceOffset = 0.1f;

  void HandleInput();

  void OnFrame() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
