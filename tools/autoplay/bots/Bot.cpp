/*
 * Picks a bot by exact name; every name other than "lazy" and "average", an unknown one included,
 * gives the optimal bot, which is built without the seed.
 */
#include "tools/autoplay/bots/Bot.h"

#include "tools/autoplay/bots/AverageBot.h"
#include "tools/autoplay/bots/LazyBot.h"
#include "tools/autoplay/bots/OptimalBot.h"

namespace tools {

std::unique_ptr<Bot> MakeBot(const std::string& kind, engine::Engine& engine, const BotProfiles& profiles,
                             uint32_t seed) {
  if (kind == "lazy") return std::make_unique<LazyBot>(engine, profiles.lazy, seed);
  if (kind == "average") return std::make_unique<AverageBot>(engine, profiles.average, seed);
  return std::make_unique<OptimalBot>(engine, profiles.optimal);
}

}  // namespace tools
