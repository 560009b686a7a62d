/*
 * Maps a kind name to a bot class and gives it the matching block of the profiles; a name other
 * than lazy or average yields the optimal bot, which takes no seed.
 */
#include "app/bots/Bot.h"

#include "app/bots/AverageBot.h"
#include "app/bots/LazyBot.h"
#include "app/bots/OptimalBot.h"

namespace app {

std::unique_ptr<Bot> MakeBot(const std::string& kind, engine::Engine& engine, const BotProfiles& profiles,
                             uint32_t seed) {
  if (kind == "lazy") return std::make_unique<LazyBot>(engine, profiles.lazy, seed);
  if (kind == "average") return std::make_unique<AverageBot>(engine, profiles.average, seed);
  return std::make_unique<OptimalBot>(engine, profiles.optimal);
}

}  // namespace app
