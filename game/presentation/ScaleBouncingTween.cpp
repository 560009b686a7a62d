/*
 * Builds a punch of scale from the stored settings and keeps its handle, so that the next call can
 * finish it first.
 */
#include "game/presentation/ScaleBouncingTween.h"

#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace QuendoLibrary {

void ScaleBouncingTween::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startDelay", startDelay);
  v.Field("endValue", endValue);
  v.Field("duration", duration);
  v.Field("vibrato", vibrato);
  v.Field("elasticity", elasticity);
  v.Field("easing", easing);
}

void ScaleBouncingTween::OnFirstFrame() {
  if (playOnAwake) DOBouncy();
}

void ScaleBouncingTween::DOBouncy() {
  // Has to come before the new punch: otherwise an object of scale 1 caught at 1.2 would take 1.2
  // as its resting size.
  DOKill();
  tween = engine::tween::PunchScale(transform(), endValue, duration, vibrato, elasticity)
              .SetDelay(startDelay)
              .SetEase(ease_.Get(easing, *this));
}

void ScaleBouncingTween::DOKill() {
  if (tween.IsPlaying()) tween.Kill(true);
}

}  // namespace QuendoLibrary
