#pragma once
// Animates its object's local scale from `fromValue` to `endValue`, with a delay, an easing
// and loops, on DOBouncy (a wired event, or the first frame with `playOnAwake`). A new
// DOBouncy completes the running tween first, then snaps to `fromValue` and starts again.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/presentation/EaseSetting.h"

namespace QuendoLibrary {

class ScaleTween : public engine::Component {
  RR_TYPE(ScaleTween, "QuendoLibrary")

 public:
  std::string easing;  // a curve's name; empty: the tween library's default
  float duration = 0;
  float startDelay = 0;
  engine::Vec3 fromValue{};
  engine::Vec3 endValue{};
  int32_t loopCount = 0;  // plays in all; 0 and 1 play once, -1 endlessly
  engine::LoopType loopType = engine::LoopType::Restart;
  bool playOnAwake = false;

  void DOBouncy();
  // Completes the running tween, if any.
  void DOKill();
  bool IsPlaying() const { return tween.IsPlaying(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

 private:
  engine::Tween tween;
  EaseSetting ease_;
};

}  // namespace QuendoLibrary
