#pragma once
// A stretch in which a bot stops following its plan: it lets go of the joystick (a pause)
// or pushes it one way (a detour) until game time reaches the end of the stretch.
#include <optional>

#include "tools/autoplay/bots/BotDice.h"
#include "tools/autoplay/bots/BotProfiles.h"
#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace tools {

class Lapse {
 public:
  // Starts a pause or a detour, each with its chance per second over the `dt` since the last
  // frame. Returns true while a stretch is under way (the lapse steered this frame).
  bool Steer(engine::Engine& engine, BotDice& dice, double dt, double pauseChance, SecondsRange pause,
             double detourChance = 0, SecondsRange detour = {});

 private:
  double until_ = -1;
  std::optional<engine::Vec2> heading_;  // set during a detour
};

}  // namespace tools
