/*
 * A lapse gets the first say on each call to Steer, and the autoplay acts only when the lapse
 * declines. Both draw from one BotDice, so a purchase choice shifts the draws that later lapses
 * see.
 */
#include "app/bots/AverageBot.h"

#include "engine/core/Engine.h"

namespace app {
namespace {

// Mostly the cheapest; a share of the time one of the dearer ones.
EconomyPlan::Tuning Tuning(const AverageProfile& profile, std::shared_ptr<BotDice> dice) {
  EconomyPlan::Tuning t;
  t.sellAtPermille = profile.sellAtPermille;
  t.choose = [dice, share = profile.poorerChoice](size_t affordable) -> size_t {
    // With fewer than two affordable no chance is rolled; with four, Index gets 3 and the added 1
    // skips the cheapest.
    if (affordable < 2 || !dice->Chance(share)) return 0;
    return 1 + dice->Index(affordable - 1);
  };
  return t;
}

}  // namespace

AverageBot::AverageBot(engine::Engine& engine, const AverageProfile& profile, uint32_t seed)
    : engine_(engine),
      profile_(profile),
      dice_(std::make_shared<BotDice>(seed)),
      autoplay_(engine, Tuning(profile, dice_)) {}

void AverageBot::Steer() {
  const double now = engine_.time().time(), dt = now - last_;
  last_ = now;
  if (lapse_.Steer(engine_, *dice_, dt, profile_.hesitateChance, profile_.hesitateSeconds, profile_.wanderChance,
                   profile_.wanderSeconds))
    return;
  autoplay_.Steer();
}

}  // namespace app
