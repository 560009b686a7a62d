#pragma once
// Gives its object a springy punch of scale on DOBouncy (a wired event, e.g. a pop when
// something is bought or collected, or the first frame with `playOnAwake`): the scale
// swings towards its current value + `endValue` and back, about `vibrato` times a second,
// and ends exactly where it started. A new DOBouncy completes the running punch first, so
// repeated pops never drift.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/presentation/EaseSetting.h"

namespace QuendoLibrary {

class ScaleBouncingTween : public engine::Component {
  RR_TYPE(ScaleBouncingTween, "QuendoLibrary")

 public:
  bool playOnAwake = false;
  float startDelay = 0;
  engine::Vec3 endValue{0, 0, 0};  // the largest change of scale
  float duration = 0;
  int32_t vibrato = 10;
  float elasticity = 0;  // 0 to 1: how far the scale swings back past its start
  std::string easing;    // a curve's name; empty: the tween library's default

  void DOBouncy();
  // Completes the running punch, if any.
  void DOKill();
  bool IsPlaying() const { return tween.IsPlaying(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

 private:
  engine::Tween tween;
  EaseSetting ease_;
};

}  // namespace QuendoLibrary
