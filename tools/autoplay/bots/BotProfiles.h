#pragma once
// The parameters of the report's bots, read from "bots.json" in the content folder. Each bot
// has its own block; every field is required and checked, so a typo or a value out of
// range is an error naming the file and the field rather than a bot that plays oddly.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/Json.h"

namespace tools {

// A span of seconds drawn anew for each pause or detour.
struct SecondsRange {
  double min = 0, max = 0;
};

struct OptimalProfile {
  int sellAtPermille = 900;  // container fill (of 1000) at which it sells
};

struct AverageProfile {
  int sellAtPermille = 800;
  double hesitateChance = 0;  // per second of play
  SecondsRange hesitateSeconds;
  double wanderChance = 0;  // per second of play
  SecondsRange wanderSeconds;
  double poorerChoice = 0;  // share of purchases that take the dearest affordable upgrade
};

struct LazyProfile {
  double pauseChance = 0;  // per second of play
  SecondsRange pauseSeconds;
};

struct BotProfiles {
  OptimalProfile optimal;
  AverageProfile average;
  LazyProfile lazy;
};

// The bot kinds in the report's order: from the least to the most efficient player.
inline constexpr std::array<const char*, 3> kBotKinds = {"lazy", "average", "optimal"};
bool IsBotKind(const std::string& name);

inline constexpr const char* kBotProfilesFile = "bots.json";

// The JSON Schema of the bots' file, from the same field list the reader checks.
engine::Json BotProfilesSchema();

// The profiles in `contentDir`, or none with one sentence in `error`.
std::optional<BotProfiles> LoadBotProfiles(const std::filesystem::path& contentDir, std::string& error);

}  // namespace tools
