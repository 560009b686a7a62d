#pragma once
// Animates its object's local scale from `fromValue` to `endValue`, with a delay, an easing
// and loops, on DOBouncy (a wired event, or the first frame with `playOnAwake`). A new
// DOBouncy completes the running tween first, then snaps to `fromValue` and starts again.
#include <cstdint>

#include "game/presentation/ScaleTweenBase.h"

namespace QuendoLibrary {

class ScaleTween : public ScaleTweenBase {
  RR_TYPE(ScaleTween, "QuendoLibrary")

 public:
  engine::Vec3 fromValue{};
  int32_t loopCount = 0;  // plays in all; 0 and 1 play once, -1 endlessly
  engine::LoopType loopType = engine::LoopType::Restart;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  engine::Tween MakeTween() override;
};

}  // namespace QuendoLibrary
