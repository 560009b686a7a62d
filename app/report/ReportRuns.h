#pragma once
// Plays the report's runs: one worker program per (level, bot, seed), each in a temporary
// data directory of its own that is removed afterwards, and reads back their records.
#include <optional>
#include <string>
#include <vector>

#include "app/report/Aggregate.h"
#include "app/report/ReportOptions.h"

namespace app {

// Every run's record, in the order level, bot, seed; none when a run failed, with every
// failure (and the end of its error output) in `errors`.
std::optional<std::vector<Json>> PlayRuns(const ReportOptions& options, std::vector<std::string>& errors);

}  // namespace app
