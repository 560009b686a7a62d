/*
 * Carries a run's replay from the worker to the report: the worker is told to write run.rrr,
 * KeepReplay copies that file out under a name built from the record, and ReplayCommand turns the
 * noted path into a command.
 */
#include "tools/report/RunReplays.h"

#include <fmt/format.h>

#include "engine/io/FileIO.h"

namespace tools {

namespace fs = std::filesystem;

void RecordReplay(WorkerJob& job, const fs::path& runDir) {
  job.argv.push_back("--record");
  job.argv.push_back((runDir / "run.rrr").string());
}

// Needs `runDir` to exist still. A failed folder creation shows up as a failed copy, so only the
// last `ec` is tested.
void KeepReplay(Json& run, const fs::path& runDir, const fs::path& out) {
  if (!run.is_object() || run.value("completed", false)) return;
  const std::string name = fmt::format("level{}-{}-{}.rrr", run.value("level", 0), run.value("bot", std::string("bot")),
                                       run.value("seed", 0));
  std::error_code ec;
  fs::create_directories(out / "replays", ec);
  fs::copy_file(runDir / "run.rrr", out / "replays" / name, fs::copy_options::overwrite_existing, ec);
  if (!ec) run["replay"] = "replays/" + name;
}

std::string ReplayCommand(const Json& run, const fs::path& folder) {
  if (run.contains("replay") && run["replay"].is_string())
    return "roe-roller --replay " + (folder / run["replay"].get<std::string>()).string();
  return fmt::format("roe-roller --level {} --bot {} --seed {}", run["level"].get<int>(), run["bot"].get<std::string>(),
                     run["seed"].get<int>());
}

}  // namespace tools
