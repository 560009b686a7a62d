/*
 * Runs one scale tween at a time: DOBouncy ends the old one, asks the subclass for a new one and
 * keeps its handle.
 */
#include "game/presentation/ScaleTweenBase.h"

#include "engine/core/FieldVisitor.h"

namespace QuendoLibrary {

void ScaleTweenBase::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startDelay", startDelay);
  v.Field("duration", duration);
  v.Field("endValue", endValue);
  v.Field("easing", easing);
}

void ScaleTweenBase::OnFirstFrame() {
  if (playOnAwake) DOBouncy();
}

void ScaleTweenBase::DOBouncy() {
  // Must come before MakeTween: a punch started from a half-swung scale would take that as its
  // resting scale.
  DOKill();
  tween_ = MakeTween().SetDelay(startDelay).SetEase(ease_.Get(easing, *this));
}

void ScaleTweenBase::DOKill() {
  if (tween_.IsPlaying()) tween_.Kill(true);
}

}  // namespace QuendoLibrary
