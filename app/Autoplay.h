#pragma once
// The scripted player of headless runs: each frame it pushes the on-screen joystick the
// way a thumb would: to the errand of its economy plan when there is one (selling, buying,
// claiming), else towards the nearest landed roe while the container has room, and
// otherwise across the nearest fish that still holds roe. When a level is complete it taps
// the complete screen's button to go on to the next level.
#include "app/EconomyPlan.h"
#include "app/ScriptedTap.h"

namespace engine {
class Engine;
}

namespace app {

class Autoplay {
 public:
  explicit Autoplay(engine::Engine& engine, EconomyPlan::Tuning tuning = {})
      : engine_(engine), plan_(engine, std::move(tuning)), tap_(engine) {}
  // Steers for the coming frame.
  void Steer();
  EconomyPlan& plan() { return plan_; }

 private:
  // Taps on once the complete screen has settled; true while it is open.
  bool GoOnFromComplete();

  engine::Engine& engine_;
  EconomyPlan plan_;
  ScriptedTap tap_;
  int frame_ = 0;
  int completeFrames_ = 0;  // since the complete screen opened
};

}  // namespace app
