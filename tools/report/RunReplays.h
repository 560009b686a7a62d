#pragma once
// Every run of the report records a replay; the replay of a run that did not complete is
// kept beside the report ("replays/level1-lazy-3.rrr"), and the report names the command
// that opens it in the window.
#include <filesystem>
#include <string>

#include "tools/report/Aggregate.h"
#include "tools/report/WorkerPool.h"

namespace tools {

// Adds the recording of its replay to a run's command line (into the run's own folder).
void RecordReplay(WorkerJob& job, const std::filesystem::path& runDir);

// Keeps the replay of `run` in `out`/replays when the run did not complete, and notes its
// path in the run's record ("replay"). A replay that cannot be kept is noted as missing.
void KeepReplay(Json& run, const std::filesystem::path& runDir, const std::filesystem::path& out);

// The command that opens the run's replay in the window, or, for a record without one,
// the command that plays the run again.
std::string ReplayCommand(const Json& run);

}  // namespace tools
