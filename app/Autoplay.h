#pragma once
// The scripted player of headless runs: each frame it pushes the on-screen joystick the
// way a thumb would, towards the nearest landed roe while the container has room, and
// otherwise across the nearest fish that still holds roe.
namespace engine {
class Engine;
}

namespace app {

class Autoplay {
 public:
  explicit Autoplay(engine::Engine& engine) : engine_(engine) {}
  // Steers for the coming frame.
  void Steer();

 private:
  engine::Engine& engine_;
  int frame_ = 0;
};

}  // namespace app
