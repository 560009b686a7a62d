/*
 * Execute gets the material on first use, writes the start value and starts a tween whose updates
 * go through Apply.
 */
#include "game/presentation/MaterialFloatTween.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/RendererMaterial.h"

namespace QuendoLibrary {

void MaterialFloatTween::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("variableName", variableName);
  v.Field("fromValue", fromValue);
  v.Field("endValue", endValue);
  v.Field("easing", easing);
  v.Field("duration", duration);
  v.Field("index", index);
}

void MaterialFloatTween::Execute() {
  if (tween.IsPlaying()) tween.Kill(false);  // the last value stays on the material
  if (!material) material = RendererMaterial::Fetch(*this, index, warned_);
  if (!material) return;
  // Written at once, so the start value doesn't depend on when the tween first updates.
  Apply(fromValue);
  // The callback captures `this`, so it must not run after the component is gone; SetLink gives
  // the tween its owner.
  tween = engine::TweenManager::Of(engine())
              .Float(fromValue, endValue, duration, [this](float value) { Apply(value); })
              .SetEase(ease_.Get(easing, *this))
              .SetLink(*this);
}

void MaterialFloatTween::Apply(float value) {
  if (engine::Material* m = material.Get()) m->SetFloat(variableName, value);
}

}  // namespace QuendoLibrary
