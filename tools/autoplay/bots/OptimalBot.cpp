/*
 * Sets when to sell from the play since the last call, then lets the autoplay steer by it.
 */
#include "tools/autoplay/bots/OptimalBot.h"

#include "engine/core/EngineParts.h"

namespace tools {

void OptimalBot::Steer() {
  const double now = engine::TimeOf(engine_).time();
  sell_.Update(engine_, autoplay_.plan(), now - last_);
  last_ = now;
  autoplay_.Steer();
}

}  // namespace tools
