/*
 * Rescans the assigned mesh after an edit and stores its topmost vertex in a visited field.
 */
#include "game/fish/VertexHelper.h"

#include <limits>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/VectorText.h"

void VertexHelper::OnValidated() {
  // With no mesh set, index keeps its last value instead of becoming -1.
  if (mesh) index = FindVerticesIndex();
}

int32_t VertexHelper::FindVerticesIndex() {
  engine::Mesh* m = mesh.Get();
  if (!m || m->vertices.empty()) return -1;
  // Starting at minus infinity lets meshes wholly below zero work: heights -3, -1, -2 give index
  // 1.
  float best = -std::numeric_limits<float>::infinity();
  int32_t bestIndex = 0;
  for (size_t i = 0; i < m->vertices.size(); ++i)
    if (m->vertices[i].y > best) {
      best = m->vertices[i].y;
      bestIndex = static_cast<int32_t>(i);
    }
  engine::Vec3 p = m->vertices[static_cast<size_t>(bestIndex)];
  engine::LogOf(engine()).Info(engine::ToString(p, 1), &gameObject());
  return bestIndex;
}

void VertexHelper::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("index", index);
  v.Field("mesh", mesh);
}
