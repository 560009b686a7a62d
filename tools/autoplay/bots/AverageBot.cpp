#include "tools/autoplay/bots/AverageBot.h"

#include "engine/core/EngineParts.h"

namespace tools {
namespace {

// Mostly the cheapest; a share of the time the dearest upgrade it can afford instead, the
// gold that would have opened a plot (and its fish) spent on tools.
EconomyPlan::Tuning Tuning(const AverageProfile& profile, std::shared_ptr<BotDice> dice) {
  EconomyPlan::Tuning t;
  t.sellAtPermille = profile.sellAtPermille;
  t.choose = [dice, share = profile.poorerChoice](const std::vector<bool>& upgrades) -> size_t {
    if (upgrades.size() < 2 || !dice->Chance(share)) return 0;
    size_t pick = 0;
    for (size_t i = 0; i < upgrades.size(); ++i)
      if (upgrades[i]) pick = i;
    return pick;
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
  const double now = engine::TimeOf(engine_).time(), dt = now - last_;
  last_ = now;
  if (lapse_.Steer(engine_, *dice_, dt, profile_.hesitateChance, profile_.hesitateSeconds, profile_.wanderChance,
                   profile_.wanderSeconds))
    return;
  autoplay_.Steer();
}

}  // namespace tools
