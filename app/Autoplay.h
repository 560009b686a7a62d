#pragma once
// The scripted player of headless runs: each frame it pushes the on-screen joystick the
// way a thumb would: to the errand of its economy plan when there is one (selling, buying,
// claiming), else towards the nearest landed roe while the container has room, and
// otherwise across the nearest fish that still holds roe.
#include "app/EconomyPlan.h"

namespace engine {
class Engine;
}

namespace app {

class Autoplay {
 public:
  explicit Autoplay(engine::Engine& engine) : engine_(engine), plan_(engine) {}
  // Steers for the coming frame.
  void Steer();

 private:
  engine::Engine& engine_;
  EconomyPlan plan_;
  int frame_ = 0;
};

}  // namespace app
