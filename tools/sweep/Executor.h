#pragma once
// Where a sweep's runs are played. An executor starts `roe-roller sweep-task` once per task of
// a task list and returns when every task has ended; what a task leaves is its record in the
// records folder, which the sweep reads back. The local executor runs the tasks as worker
// processes here; the Slurm executor submits them as job arrays and follows the records as
// they arrive.
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/sweep/SweepTask.h"

namespace tools::sweep {

class Executor {
 public:
  virtual ~Executor() = default;
  // Plays `tasks` (all of `taskFile`); `program` is this program's path. False when it was
  // stopped (`*stop`, set by SIGINT and SIGTERM) or could not hand the tasks over, with why in
  // `error`. Tasks that failed are not an error here: their records are missing.
  virtual bool Play(const std::filesystem::path& program, const std::filesystem::path& taskFile,
                    const std::vector<RunTask>& tasks, const volatile std::sig_atomic_t* stop, std::string& error) = 0;
};

std::unique_ptr<Executor> MakeLocalExecutor(int jobs);

struct SlurmSettings {
  std::string partition, account;  // empty: the cluster's default
  std::filesystem::path work;      // holds the batch script and the tasks' Slurm output
};
std::unique_ptr<Executor> MakeSlurmExecutor(SlurmSettings settings);

}  // namespace tools::sweep
