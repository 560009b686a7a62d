/*
 * Maps four direction words to unit stick offsets, any other word to none, and writes the held
 * offset to the fisherman's joystick on each Steer; until both fisherman and joystick exist, Steer
 * does nothing.
 */
#include "tools/autoplay/ScriptedPush.h"

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/player/Fisherman.h"

namespace tools {

std::optional<engine::Vec2> ScriptedPush::Direction(const std::string& name) {
  if (name == "left") return engine::Vec2{-1, 0};
  if (name == "right") return engine::Vec2{1, 0};
  if (name == "up") return engine::Vec2{0, 1};
  if (name == "down") return engine::Vec2{0, -1};
  return std::nullopt;
}

void ScriptedPush::Steer() {
  Fisherman* fisherman = engine_.FindObjectOfType<Fisherman>();
  if (fisherman && fisherman->joystick) fisherman->joystick->SetStickOffset(direction_);
}

}  // namespace tools
