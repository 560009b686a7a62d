#pragma once
// An editing aid: finds the topmost vertex of a mesh whenever a value is edited.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

class VertexHelper : public engine::Component {
  RR_TYPE(VertexHelper, "")

 public:
  int32_t index = 0;
  engine::Ref<engine::Mesh> mesh;

  // The index of the highest vertex (the first among equal heights), whose position it logs;
  // -1 for a mesh without vertices.
  int32_t FindVerticesIndex();

  void OnValidated() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
