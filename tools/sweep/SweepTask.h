#pragma once
// The runs of a sweep as a task list in the work folder, and `roe-roller sweep-task`: one
// task, run as one worker program in a fresh data directory, its record moved into the
// records folder only when the run ended well. Both executors start tasks the same way, so a
// run's record is the same wherever it was played.
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sweep/SweepDefinition.h"

namespace tools::sweep {

struct RunTask {
  std::string id;  // "v0/level2-lazy-1": the variant and the run
  std::filesystem::path content;
  int level = 0;
  std::string bot;
  int seed = 0;
  int minutes = 0;
  std::filesystem::path record;  // where the run's record goes
  std::filesystem::path log;     // the run's error output
};

// Writes the tasks to `file` with the program every task runs; false with a reason.
bool WriteTasks(const std::filesystem::path& file, const std::filesystem::path& program, const std::vector<RunTask>& tasks,
                std::string& error);

// `roe-roller sweep-task FILE --index N` plays task N of FILE; `--offset K` plays task
// K + $SLURM_ARRAY_TASK_ID (a task of a job array). `stop` is set by SIGINT and SIGTERM: the
// worker is told to end too, and what it leaves is not kept. Exit code: the worker's, 1 when
// the task could not run or was stopped, 2 for a bad command line.
int RunSweepTask(int argc, char** argv, const volatile std::sig_atomic_t* stop);

// The record of a finished run, or none when it is missing, not the run's, or of a run that
// ended before its level was complete or its minutes were up.
std::optional<Json> ReadRecord(const RunTask& task);

}  // namespace tools::sweep
