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
// path inside the report's folder in the run's record ("replay": "replays/level1-lazy-3.rrr",
// the same whatever folder the report goes to). A replay that cannot be kept is not noted.
void KeepReplay(Json& run, const std::filesystem::path& runDir, const std::filesystem::path& out);

// The command that opens the run's replay in the window, its path taken from `folder` (the
// report's folder; none: run from inside it), or, for a record without a replay, the
// command that plays the run again.
std::string ReplayCommand(const Json& run, const std::filesystem::path& folder = {});

}  // namespace tools
