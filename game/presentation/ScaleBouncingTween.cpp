/*
 * Supplies the punch tween that the base class's DOBouncy delays, eases and keeps, and adds its
 * two settings to the shared fields.
 */
#include "game/presentation/ScaleBouncingTween.h"

#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace QuendoLibrary {

void ScaleBouncingTween::VisitFields(engine::FieldVisitor& v) {
  ScaleTweenBase::VisitFields(v);
  v.Field("vibrato", vibrato);
  v.Field("elasticity", elasticity);
}

engine::Tween ScaleBouncingTween::MakeTween() {
  return engine::tween::PunchScale(transform(), endValue, duration, vibrato, elasticity);
}

}  // namespace QuendoLibrary
