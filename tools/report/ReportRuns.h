#pragma once
// Plays the report's runs: one worker program per (level, bot, seed), each in a temporary
// data directory of its own that is removed afterwards, and reads back their records.
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "tools/report/Aggregate.h"
#include "tools/report/ReportOptions.h"

namespace tools {

// Every run's record, in the order level, bot, seed; none when a run failed or `*stop` was
// set (SIGINT, SIGTERM) before all had run, with every failure (and the end of its error
// output) in `errors`.
std::optional<std::vector<Json>> PlayRuns(const ReportOptions& options, const volatile std::sig_atomic_t* stop,
                                          std::vector<std::string>& errors);

}  // namespace tools
