#pragma once
// Plays the plan like an ordinary player: now and then it hesitates (lets go of the
// joystick) or wanders off in some direction, sells a little early, and a share of its
// purchases are the dearest upgrade it can afford rather than the cheapest thing.
#include <memory>

#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/bots/Bot.h"
#include "tools/autoplay/bots/BotDice.h"
#include "tools/autoplay/bots/Lapse.h"

namespace tools {

class AverageBot : public Bot {
 public:
  AverageBot(engine::Engine& engine, const AverageProfile& profile, uint32_t seed);
  void Steer() override;

 private:
  engine::Engine& engine_;
  AverageProfile profile_;
  std::shared_ptr<BotDice> dice_;  // shared with the plan's choice of purchase
  Autoplay autoplay_;
  Lapse lapse_;
  double last_ = 0;
};

}  // namespace tools
