#pragma once
// A tap by the scripted player through the engine's pointer input, as a finger would make
// it: the pointer goes down at a screen point on one frame and up on the next, and the UI
// routes it like any other press. Headless runs have no pointer source of their own, so the
// state written here is what the frame reads.
#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace tools {

class ScriptedTap {
 public:
  explicit ScriptedTap(engine::Engine& engine) : engine_(engine) {}
  // Starts a tap at `at` (screen pixels) unless one is under way.
  void Tap(engine::Vec2 at);
  // Writes the pointer for the coming frame; call before every frame.
  void Update();
  bool busy() const { return phase_ != Phase::Idle; }

 private:
  enum class Phase { Idle, Down, Up, Clear };
  engine::Engine& engine_;
  Phase phase_ = Phase::Idle;
  engine::Vec2 at_{};
};

}  // namespace tools
