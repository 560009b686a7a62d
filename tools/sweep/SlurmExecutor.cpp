#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/io/FileIO.h"
#include "tools/report/ProgressBar.h"
#include "tools/report/WorkerPool.h"
#include "tools/sweep/Executor.h"

namespace tools::sweep {
namespace {

namespace fs = std::filesystem;

// Slurm's default MaxArraySize is 1001, so array indexes 0 to 1000: larger task lists go
// as several arrays.
constexpr size_t kArrayTasks = 1000;
constexpr double kPollSeconds = 1;
constexpr int kQueuePolls = 3;          // polls between two questions to squeue
constexpr int kQueueFailuresAllowed = 30;  // squeue failing in a row (controller unreachable)

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// The program `name` on $PATH, or `name` itself (which then fails to start, saying so).
fs::path Which(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t from = 0; from <= dirs.size();) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    const fs::path candidate = fs::path(dirs.substr(from, to - from)) / name;
    if (to > from && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    from = to + 1;
  }
  return name;
}

void Sleep(double seconds, const volatile std::sig_atomic_t* stop) {
  for (double slept = 0; slept < seconds && !(stop && *stop); slept += 0.1) {
    timespec step{0, 100 * 1000 * 1000};
    nanosleep(&step, nullptr);
  }
}

class SlurmExecutor final : public Executor {
 public:
  explicit SlurmExecutor(SlurmSettings s) : s_(std::move(s)), dir_(s_.work / "slurm") {}

  bool Play(const fs::path& program, const fs::path& taskFile, const std::vector<RunTask>& tasks,
            const volatile std::sig_atomic_t* stop, std::string& error) override {
    std::error_code ec;
    fs::create_directories(dir_ / "output", ec);
    for (const RunTask& t : tasks) fs::create_directories(t.log.parent_path(), ec);
    if (!WriteScript(error)) return false;
    std::vector<std::string> jobs;
    for (size_t first = 0; first < tasks.size() && !(stop && *stop); first += kArrayTasks) {
      const size_t count = std::min(kArrayTasks, tasks.size() - first);
      std::string job;
      if (!Submit(program, taskFile, first, count, job, error)) {
        Cancel(jobs);
        return false;
      }
      jobs.push_back(job);
    }
    const bool ended = Follow(tasks, jobs, stop, error);
    if (!ended) Cancel(jobs);
    return ended;
  }

 private:
  Outcome Command(std::vector<std::string> argv) const {
    argv[0] = Which(argv[0]).string();
    WorkerJob job{argv, dir_ / "command.err", dir_ / "command.out"};
    Outcome o;
    WorkerPool(1, nullptr).Run({job}, [&](size_t, const WorkerResult& r) {
      o.exitCode = r.exitCode;
      if (r.exitCode < 0) o.err = r.failure;
    });
    o.out = engine::fileio::ReadText(job.output).value_or("");
    o.err += engine::fileio::ReadText(job.errors).value_or("");
    while (!o.err.empty() && o.err.back() == '\n') o.err.pop_back();
    return o;
  }

  // The batch script only hands over to its arguments, so no path or name is ever read by
  // a shell: sbatch passes the command and its arguments to the script as they are.
  bool WriteScript(std::string& error) {
    script_ = dir_ / "task.sh";
    if (!engine::fileio::WriteTextAtomic(script_, "#!/bin/sh\n# One task of a sweep's job array.\nexec \"$@\"\n", &error))
      return false;
    ::chmod(script_.c_str(), 0755);
    return true;
  }

  bool Submit(const fs::path& program, const fs::path& taskFile, size_t first, size_t count, std::string& job,
              std::string& error) const {
    std::vector<std::string> argv{"sbatch", "--parsable", "--job-name=roe-roller-sweep",
                                  "--array=0-" + std::to_string(count - 1),
                                  "--output=" + (dir_ / "output" / "%A_%a.txt").string()};
    if (!s_.partition.empty()) argv.push_back("--partition=" + s_.partition);
    if (!s_.account.empty()) argv.push_back("--account=" + s_.account);
    for (const std::string& a : {script_.string(), program.string(), std::string("sweep-task"), taskFile.string(),
                                 std::string("--offset"), std::to_string(first)})
      argv.push_back(a);
    const Outcome o = Command(argv);
    // --parsable prints "id" or "id;cluster".
    job = o.out.substr(0, o.out.find_first_of(";\n"));
    if (o.exitCode != 0 || job.empty() || job.find_first_not_of("0123456789") != std::string::npos) {
      error = "sbatch could not submit the runs" + (o.err.empty() ? std::string() : ": " + o.err);
      return false;
    }
    std::fprintf(stderr, "Submitted %zu runs as Slurm job array %s\n", count, job.c_str());
    return true;
  }

  // Shows the runs whose records are in, until every record is in or no job is left in the
  // queue (the runs that failed have none).
  bool Follow(const std::vector<RunTask>& tasks, const std::vector<std::string>& jobs,
              const volatile std::sig_atomic_t* stop, std::string& error) const {
    ProgressBar progress(tasks.size(), isatty(STDERR_FILENO) == 1);
    int polls = 0, queueFailures = 0;
    while (true) {
      if (stop && *stop) {
        progress.Finish();
        error = "interrupted";
        return false;
      }
      size_t in = 0;
      std::error_code ec;
      for (const RunTask& t : tasks) in += fs::exists(t.record, ec) ? 1 : 0;
      progress.Done(in);
      if (in == tasks.size()) break;
      if (++polls % kQueuePolls == 0) {
        const std::optional<bool> queued = Queued(jobs, error);
        if (queued && !*queued) break;
        queueFailures = queued ? 0 : queueFailures + 1;
        if (queueFailures > kQueueFailuresAllowed) {
          progress.Finish();
          return false;
        }
      }
      Sleep(kPollSeconds, stop);
    }
    progress.Finish();
    return true;
  }

  // Whether any task of `jobs` is still pending or running; none when squeue cannot say.
  std::optional<bool> Queued(const std::vector<std::string>& jobs, std::string& error) const {
    std::string list;
    for (const std::string& j : jobs) list += (list.empty() ? "" : ",") + j;
    const Outcome o = Command({"squeue", "--noheader", "--format=%i", "--jobs=" + list});
    // A job that ended long enough ago is no longer known to the controller at all.
    if (o.exitCode != 0 && o.err.find("Invalid job id") != std::string::npos) return false;
    if (o.exitCode != 0) {
      error = "squeue cannot say whether the runs are still queued" + (o.err.empty() ? std::string() : ": " + o.err);
      return std::nullopt;
    }
    return o.out.find_first_not_of(" \n") != std::string::npos;
  }

  void Cancel(const std::vector<std::string>& jobs) const {
    if (jobs.empty()) return;
    std::vector<std::string> argv{"scancel"};
    argv.insert(argv.end(), jobs.begin(), jobs.end());
    const Outcome o = Command(argv);
    std::string list;
    for (const std::string& j : jobs) list += " " + j;
    if (o.exitCode == 0)
      std::fprintf(stderr, "Cancelled the Slurm jobs%s\n", list.c_str());
    else
      std::fprintf(stderr, "scancel failed%s\n", o.err.empty() ? "" : (": " + o.err).c_str());
  }

  SlurmSettings s_;
  fs::path dir_, script_;
};

}  // namespace

std::unique_ptr<Executor> MakeSlurmExecutor(SlurmSettings settings) {
  return std::make_unique<SlurmExecutor>(std::move(settings));
}

}  // namespace tools::sweep
