#pragma once
// Plays the plan like an ordinary player: now and then it hesitates (lets go of the
// joystick) or wanders off in some direction, sells a little early, and a share of its
// purchases are the dearest upgrade it can afford rather than the cheapest thing.
#include <memory>

#include "app/Autoplay.h"
#include "app/bots/Bot.h"
#include "app/bots/BotDice.h"
#include "app/bots/Lapse.h"

namespace app {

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

}  // namespace app
