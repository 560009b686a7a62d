/*
 * Keeps the shadow registered with the render system only between OnEnabled and OnDisabled; when
 * the engine has no render system, both do nothing.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void BlobShadow::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("radius", radius);
  v.Field("opacity", opacity);
  v.Field("groundHeight", groundHeight);
}

void BlobShadow::OnEnabled() {
  if (auto* s = RenderSystem::Of(engine())) s->Add(this);
}

void BlobShadow::OnDisabled() {
  if (auto* s = RenderSystem::Of(engine())) s->Remove(this);
}

}  // namespace engine
