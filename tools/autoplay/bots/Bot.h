#pragma once
// A player of the balance report. Before every frame it steers the way a thumb would: the
// on-screen joystick and the buttons, through the same scripted input as the autoplay,
// never by calling the game's rules.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/autoplay/bots/BotProfiles.h"

namespace engine {
class Engine;
}

namespace tools {

class Bot {
 public:
  virtual ~Bot() = default;
  virtual void Steer() = 0;
};

// The bot of `kind` (one of kBotKinds) for the run with `seed`.
std::unique_ptr<Bot> MakeBot(const std::string& kind, engine::Engine& engine, const BotProfiles& profiles,
                             uint32_t seed);

}  // namespace tools
