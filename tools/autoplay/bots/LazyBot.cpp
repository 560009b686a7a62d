/*
 * Offers each frame to the lapse first and runs the sell watch and the autoplay only when it
 * declines.
 */
#include "tools/autoplay/bots/LazyBot.h"

#include "engine/core/EngineParts.h"

namespace tools {

void LazyBot::Steer() {
  const double now = engine::TimeOf(engine_).time(), dt = now - last_;
  // Moved on before the early return, so that a pause never counts as play for the sell watch.
  last_ = now;
  if (lapse_.Steer(engine_, dice_, dt, profile_.pauseChance, profile_.pauseSeconds)) return;
  sell_.Update(engine_, autoplay_.plan(), dt);
  autoplay_.Steer();
}

}  // namespace tools
