#include "app/bots/LazyBot.h"

#include "app/Standing.h"
#include "engine/core/Engine.h"

namespace app {
namespace {
// Roe that has not grown over this much play is as much as the bot will get.
constexpr double kStalledSeconds = 20;
}  // namespace

void LazyBot::WatchContainer(double playedDt) {
  const int64_t held = ReadStanding(engine_).roe;
  if (held != held_) {
    held_ = held;
    stalled_ = 0;
  }
  stalled_ += playedDt;
  autoplay_.plan().SetSellAt(held > 0 && stalled_ >= kStalledSeconds ? 0 : kFull);
}

void LazyBot::Steer() {
  const double now = engine_.time().time(), dt = now - last_;
  last_ = now;
  if (lapse_.Steer(engine_, dice_, dt, profile_.pauseChance, profile_.pauseSeconds)) return;
  WatchContainer(dt);
  autoplay_.Steer();
}

}  // namespace app
