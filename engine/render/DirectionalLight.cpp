/*
 * Registers the light with the render system while it is enabled and removes it when disabled,
 * skipping both when the engine has none; VisitFields exposes its colours and intensity.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void DirectionalLight::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("ambientSky", ambientSky);
  v.Field("ambientGround", ambientGround);
}

void DirectionalLight::OnEnabled() {
  if (auto* s = RenderSystem::Of(engine())) s->Add(this);
}

void DirectionalLight::OnDisabled() {
  if (auto* s = RenderSystem::Of(engine())) s->Remove(this);
}

}  // namespace engine
