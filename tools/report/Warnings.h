#pragma once
// Pace problems a designer should look at, per level: a wait of over a minute with nothing
// affordable, a level some runs did not complete, an upgrade nobody buys, and a milestone
// whose P90 is more than three times its P50 (the seeds disagree on the pace).
#include "tools/report/Aggregate.h"

namespace tools {

inline constexpr double kSpreadLimit = 3;

// `bots` holds {"bot": name, "aggregate": …} for each bot of the level; `levelName` is how
// the page names the level ("Level 1"); `minutes` the run length.
Json PaceWarnings(const std::string& levelName, const Json& bots, int minutes);

}  // namespace tools
