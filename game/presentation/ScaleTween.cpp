/*
 * Builds the tween between two fixed scales; the base class's DOBouncy adds the delay and easing
 * after the start value and loops set here.
 */
#include "game/presentation/ScaleTween.h"

#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace QuendoLibrary {

void ScaleTween::VisitFields(engine::FieldVisitor& v) {
  ScaleTweenBase::VisitFields(v);
  v.Field("fromValue", fromValue);
  v.Field("loopCount", loopCount);
  v.Field("loopType", loopType);
}

engine::Tween ScaleTween::MakeTween() {
  return engine::tween::Scale(transform(), endValue, duration).From(fromValue).SetLoops(loopCount, loopType);
}

}  // namespace QuendoLibrary
