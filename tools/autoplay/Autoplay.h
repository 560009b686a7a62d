#pragma once
// The scripted player of headless runs: each frame it pushes the on-screen joystick the
// way a thumb would: to the errand of its economy plan when there is one (selling, buying,
// claiming), else towards the nearest landed roe while the container has room, and
// otherwise across the nearest fish that still holds roe, always along a way round the props
// and the edges of the floor (Steering). A roe it cannot get to is left alone. When a level is
// complete it taps the complete screen's button to go on to the next level.
#include <vector>

#include "tools/autoplay/EconomyPlan.h"
#include "tools/autoplay/ScriptedTap.h"
#include "tools/autoplay/Steering.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class Joystick;
}  // namespace engine
class Roe;

namespace tools {

class Autoplay {
 public:
  explicit Autoplay(engine::Engine& engine, EconomyPlan::Tuning tuning = {})
      : engine_(engine), plan_(engine, std::move(tuning)), tap_(engine), steering_(engine) {}
  // Steers for the coming frame.
  void Steer();
  EconomyPlan& plan() { return plan_; }

 private:
  // Taps on once the complete screen has settled; true while it is open.
  bool GoOnFromComplete();
  // Pushes the stick on the way to `target`; false when there is no way there.
  bool Walk(Fisherman& fisherman, engine::Joystick& stick, engine::Vec3 target);
  Roe* NearestRoe(engine::Vec3 at);

  engine::Engine& engine_;
  EconomyPlan plan_;
  ScriptedTap tap_;
  Steering steering_;
  std::vector<engine::Ref<Roe>> outOfReach_;
  int frame_ = 0;
  int completeFrames_ = 0;  // since the complete screen opened
};

}  // namespace tools
