/*
 * Builds a scale tween from the stored settings and keeps its handle, so that a restart can finish
 * the previous run.
 */
#include "game/presentation/ScaleTween.h"

#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace QuendoLibrary {

void ScaleTween::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("easing", easing);
  v.Field("duration", duration);
  v.Field("startDelay", startDelay);
  v.Field("fromValue", fromValue);
  v.Field("endValue", endValue);
  v.Field("loopCount", loopCount);
  v.Field("loopType", loopType);
  v.Field("playOnAwake", playOnAwake);
}

void ScaleTween::OnFirstFrame() {
  if (playOnAwake) DOBouncy();
}

void ScaleTween::DOBouncy() {
  // Ends the previous run before its handle is overwritten; without this, two tweens would write
  // the same scale and the older one could no longer be stopped from here.
  DOKill();
  tween = engine::tween::Scale(transform(), endValue, duration)
              .From(fromValue)
              .SetDelay(startDelay)
              .SetEase(ease_.Get(easing, *this))
              .SetLoops(loopCount, loopType);
}

void ScaleTween::DOKill() {
  if (tween.IsPlaying()) tween.Kill(true);
}

}  // namespace QuendoLibrary
