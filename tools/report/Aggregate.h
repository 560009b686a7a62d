#pragma once
// What the seeds of one level and bot add up to: gold over time (P10, median, P90 at every
// sample), the time of each milestone (P50 and P90), where the time went, and which
// upgrades were bought. Also the flat figures a baseline keeps.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tools {

using Json = nlohmann::ordered_json;

// Milestone names in the order of play, for runs of a level with `plots` plots.
std::vector<std::string> MilestoneNames(int plots);

// The game time of `milestone` in `run` (a run's record), or infinity when not reached.
double MilestoneTime(const Json& run, const std::string& milestone);

// `runs` are the records of one level and bot (every seed); `minutes` is the run length.
Json Aggregate(const std::vector<const Json*>& runs, int minutes);

// Adds the figures of one level and bot's aggregate to `figures`: the milestones' P50 and
// P90 ("level 1 optimal complete P50": seconds, or null when not reached) and the runs
// that completed the level. Gold balances are left out: they saw up and down with every
// sale and purchase, so a snapshot of them says little about the pace.
void AddFigures(const std::string& level, const std::string& bot, const Json& aggregate, Json& figures);

// A number as the report writes it: rounded to `decimals`, null when not finite.
Json Rounded(double value, int decimals);

}  // namespace tools
