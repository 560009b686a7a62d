#pragma once
// What the scale tweens share: the fields every one has, DOBouncy and DOKill, and the
// first-frame start with `playOnAwake`. A new DOBouncy completes the running tween first;
// each kind says only which tween it makes.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/presentation/EaseSetting.h"

namespace QuendoLibrary {

class ScaleTweenBase : public engine::Component {
  RR_TYPE(ScaleTweenBase, "QuendoLibrary")

 public:
  bool playOnAwake = false;
  float startDelay = 0;
  float duration = 0;
  engine::Vec3 endValue{};  // where the scale goes (a punch: its largest change)
  std::string easing;  // a curve's name; empty: the tween library's default

  void DOBouncy();
  // Completes the running tween, if any.
  void DOKill();
  bool IsPlaying() const { return tween_.IsPlaying(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

 protected:
  ScaleTweenBase() = default;
  // The tween of this kind, before the delay and the easing are set.
  virtual engine::Tween MakeTween() = 0;

 private:
  engine::Tween tween_;
  EaseSetting ease_;
};

}  // namespace QuendoLibrary
