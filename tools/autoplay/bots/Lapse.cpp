/*
 * Rolls for a pause or a detour while neither is running, then keeps the stick released or pushed
 * one way until game time reaches the end that was drawn.
 */
#include "tools/autoplay/bots/Lapse.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/player/Fisherman.h"

namespace tools {

bool Lapse::Steer(engine::Engine& engine, BotDice& dice, double dt, double pauseChance, SecondsRange pause,
                  double detourChance, SecondsRange detour) {
  Fisherman* fisherman = engine.FindObjectOfType<Fisherman>();
  if (!fisherman || !fisherman->joystick) return false;
  const double now = engine.time().time();
  if (now >= until_) {
    // The chance is per second, so it is scaled by the frame: 0.1 a second over 0.02 s gives
    // 0.002.
    if (dice.Chance(pauseChance * dt)) {
      until_ = now + dice.Between(pause.min, pause.max);
      // A finished detour leaves its heading behind; without the reset this pause would push the
      // stick along it.
      heading_.reset();
    } else if (dice.Chance(detourChance * dt)) {
      until_ = now + dice.Between(detour.min, detour.max);
      const double angle = dice.Between(0, 2 * std::numbers::pi);
      heading_ = engine::Vec2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    } else {
      return false;
    }
  }
  if (heading_)
    fisherman->joystick->SetStickOffset(*heading_);
  else
    fisherman->joystick->ResetInput();
  return true;
}

}  // namespace tools
