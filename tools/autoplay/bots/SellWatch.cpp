#include "tools/autoplay/bots/SellWatch.h"

#include "tools/autoplay/Standing.h"

namespace tools {
namespace {
// Roe that has not grown over this much play is as much as the bot will get.
constexpr double kStalledSeconds = 20;
}  // namespace

void SellWatch::Update(engine::Engine& engine, EconomyPlan& plan, double playedDt) {
  const int64_t held = ReadStanding(engine).roe;
  if (held != held_) {
    held_ = held;
    stalled_ = 0;
  }
  stalled_ += playedDt;
  plan.SetSellAt(held > 0 && stalled_ >= kStalledSeconds ? 0 : sellAt_);
}

}  // namespace tools
