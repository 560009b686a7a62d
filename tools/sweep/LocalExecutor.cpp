/*
 * Runs each task of a sweep as a worker process of this program through WorkerPool, drawing
 * progress on stderr as they end.
 */
#include <unistd.h>

#include "tools/report/ProgressBar.h"
#include "tools/report/WorkerPool.h"
#include "tools/sweep/Executor.h"

namespace tools::sweep {
namespace {

class LocalExecutor final : public Executor {
 public:
  explicit LocalExecutor(int jobs) : jobs_(jobs) {}

  bool Play(const std::filesystem::path& program, const std::filesystem::path& taskFile, const std::vector<RunTask>& tasks,
            const volatile std::sig_atomic_t* stop, std::string& error) override {
    std::vector<WorkerJob> jobs;
    // A worker is told only the task file and a position in it, so `tasks` must be in the file's
    // order.
    for (size_t i = 0; i < tasks.size(); ++i)
      jobs.push_back({{program.string(), "sweep-task", taskFile.string(), "--index", std::to_string(i)},
                      tasks[i].log.string() + ".task", {}});
    std::error_code ec;
    // The folders must exist before the pool starts, since each worker's ".task" file goes beside
    // its run's log.
    for (const RunTask& t : tasks) std::filesystem::create_directories(t.log.parent_path(), ec);
    ProgressBar progress(tasks.size(), isatty(STDERR_FILENO) == 1);
    size_t done = 0;
    progress.Done(done);
    // The result is not looked at, so a failed task advances the bar too.
    const bool all = WorkerPool(jobs_, stop).Run(jobs, [&](size_t, const WorkerResult&) {
      if (!(stop && *stop)) progress.Done(++done);  // a task told to end leaves no record
    });
    progress.Finish();
    if (!all) error = "interrupted";
    return all;
  }

 private:
  int jobs_;
};

}  // namespace

std::unique_ptr<Executor> MakeLocalExecutor(int jobs) { return std::make_unique<LocalExecutor>(jobs); }

}  // namespace tools::sweep
