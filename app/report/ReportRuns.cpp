/*
 * Expands levels, bots and seeds into a list of runs, gives each a directory under one temporary
 * root, and hands a worker pool one command line per run. Runs, jobs and records share one index,
 * so a result lands in its planned place whatever order the workers finish in. A worker answers
 * through files: run.json holds the record, stderr.txt the text quoted when it fails. One error or
 * an interruption discards the whole set.
 */
#include "app/report/ReportRuns.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/report/ProgressBar.h"
#include "app/report/WorkerPool.h"
#include "engine/io/FileIO.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordBytes = 16 * 1024 * 1024;
constexpr size_t kErrorTail = 600;

// A directory of the report's own under the system's temporary folder, removed with it.
class TempRoot {
 public:
  TempRoot() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "roe-roller-report-XXXXXX").string();
    // mkdtemp fills in the X's in place, so `pattern` holds the real name afterwards. On failure
    // path_ stays empty, which PlayRuns checks before it plans anything.
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempRoot() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

fs::path Self() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("roe-roller") : self;
}

struct Run {
  int level;
  std::string bot;
  int seed;
  fs::path dir;
};

WorkerJob JobFor(const Run& run, const ReportOptions& o, const fs::path& self) {
  WorkerJob job;
  job.argv = {self.string(), "--headless", "--quiet", "--analytics", "off",
              "--bot", run.bot, "--report-level", std::to_string(run.level),
              "--seed", std::to_string(run.seed), "--minutes", std::to_string(o.minutes),
              "--data-dir", (run.dir / "data").string(), "--report-run", (run.dir / "run.json").string()};
  if (!o.content.empty()) {
    job.argv.push_back("--content");
    // Made absolute against this process's working directory, so the path holds wherever the
    // worker resolves it.
    job.argv.push_back(fs::absolute(o.content).string());
  }
  job.errors = run.dir / "stderr.txt";
  return job;
}

std::string Tail(const fs::path& file) {
  std::string text = engine::fileio::ReadText(file).value_or("");
  // Cuts by bytes: of 1000, the first 400 give way to the ellipsis and the last 600 stay.
  if (text.size() > kErrorTail) text = "…" + text.substr(text.size() - kErrorTail);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::optional<std::vector<Json>> PlayRuns(const ReportOptions& o, const volatile std::sig_atomic_t* stop,
                                          std::vector<std::string>& errors) {
  // Must outlive the pool and the reading of records, since its destructor deletes every run's
  // directory.
  TempRoot root;
  if (root.path().empty()) {
    errors.push_back("cannot make a temporary directory for the runs");
    return std::nullopt;
  }
  std::vector<Run> runs;
  for (int level : o.levels)
    for (const std::string& bot : o.bots)
      for (int seed = 1; seed <= o.seeds; ++seed)
        runs.push_back({level, bot, seed, root.path() / ("level" + std::to_string(level) + "-" + bot + "-" + std::to_string(seed))});
  const fs::path self = Self();
  std::vector<WorkerJob> jobs;
  for (const Run& r : runs) {
    std::error_code ec;
    fs::create_directories(r.dir / "data", ec);
    jobs.push_back(JobFor(r, o, self));
  }

  std::vector<Json> records(runs.size());
  ProgressBar progress(runs.size(), isatty(STDERR_FILENO) == 1);
  size_t done = 0;
  progress.Done(done);
  const bool all = WorkerPool(o.jobs, stop).Run(jobs, [&](size_t i, const WorkerResult& result) {
    if (stop && *stop) return;  // an interrupted run's record is not a whole run
    const Run& r = runs[i];
    const std::string name = "level " + std::to_string(r.level) + ", " + r.bot + ", seed " + std::to_string(r.seed);
    if (result.exitCode != 0) {
      errors.push_back("the run of " + name + " " + result.failure + (Tail(jobs[i].errors).empty() ? "" : ":\n" + Tail(jobs[i].errors)));
    } else {
      engine::fileio::ReadResult read = engine::fileio::ReadFile(r.dir / "run.json", kRecordBytes, engine::fileio::Links::Refuse);
      // The `false` turns a parse error into a discarded value instead of an exception. Like the
      // null left by a failed read, that is not an object, so the check below reports both.
      records[i] = read.ok() ? Json::parse(read.text, nullptr, false) : Json();
      if (!records[i].is_object()) errors.push_back("the run of " + name + " left no readable record");
    }
    progress.Done(++done);
  });
  progress.Finish();
  // Placed ahead of the single runs' failures; it also makes `errors` non-empty, so the next check
  // returns no records.
  if (!all) errors.insert(errors.begin(), "interrupted before every run was played; nothing was written");
  if (!errors.empty()) return std::nullopt;
  return records;
}

}  // namespace app
