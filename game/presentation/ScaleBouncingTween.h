#pragma once
// Gives its object a springy punch of scale on DOBouncy (a wired event, e.g. a pop when
// something is bought or collected, or the first frame with `playOnAwake`): the scale
// swings towards its current value + `endValue` and back, about `vibrato` times a second,
// and ends exactly where it started. A new DOBouncy completes the running punch first, so
// repeated pops never drift.
#include <cstdint>

#include "game/presentation/ScaleTweenBase.h"

namespace QuendoLibrary {

class ScaleBouncingTween : public ScaleTweenBase {
  RR_TYPE(ScaleBouncingTween, "QuendoLibrary")

 public:
  int32_t vibrato = 10;
  float elasticity = 0;  // 0 to 1: how far the scale swings back past its start

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  engine::Tween MakeTween() override;
};

}  // namespace QuendoLibrary
