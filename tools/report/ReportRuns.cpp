#include "tools/report/ReportRuns.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "tools/report/ProgressBar.h"
#include "tools/report/RunReplays.h"
#include "tools/report/WorkerPool.h"
#include "engine/io/FileIO.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordBytes = 16 * 1024 * 1024;
constexpr size_t kErrorTail = 600;

// The runs of every report live in one folder of the user's under the system's temporary
// folder, "roe-roller-report-<uid>", each report in its own "runs-XXXXXX" inside, removed
// with it. A report killed before it could remove its folder leaves it behind; the next
// report clears every folder whose report is gone (its lock file is free), and never that
// of a report still running.
class TempRoot {
 public:
  TempRoot() {
    std::error_code ec;
    const fs::path shared = fs::temp_directory_path(ec) / ("roe-roller-report-" + std::to_string(::getuid()));
    if (ec || !OwnFolder(shared)) return;
    ClearAbandoned(shared);
    std::string pattern = (shared / "runs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    lock_ = ::open((fs::path(pattern) / kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
      fs::remove_all(pattern, ec);
      return;
    }
    path_ = pattern;
  }
  ~TempRoot() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
    if (lock_ >= 0) ::close(lock_);
  }
  const fs::path& path() const { return path_; }

 private:
  static constexpr const char* kLockName = "report.lock";

  // The shared folder, made when missing, and trusted only when it is a real folder of this
  // user that nobody else can write (the temporary folder is everyone's).
  static bool OwnFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 0077) == 0;
  }

  static void ClearAbandoned(const fs::path& shared) {
    std::error_code ec;
    for (fs::directory_iterator it(shared, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().filename().string().rfind("runs-", 0) != 0 || it->is_symlink()) continue;
      int fd = ::open((it->path() / kLockName).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
      // No lock file yet: a report that has just made its folder, or one killed right then.
      const bool free = fd >= 0 ? ::flock(fd, LOCK_EX | LOCK_NB) == 0 : errno == ENOENT && Stale(it->path());
      if (fd >= 0) ::close(fd);
      // A run of that report may still be going for a moment: try again when it wrote meanwhile.
      std::error_code removeError;
      for (int attempt = 0; free && attempt < 3 && fs::exists(it->path(), removeError); ++attempt)
        fs::remove_all(it->path(), removeError);
    }
  }

  // A folder without a lock file older than a minute was left by a report killed at once.
  static bool Stale(const fs::path& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && st.st_mtime + 60 < ::time(nullptr);
  }

  fs::path path_;
  int lock_ = -1;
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
              "--bot", run.bot, "--level", std::to_string(run.level),
              "--seed", std::to_string(run.seed), "--minutes", std::to_string(o.minutes),
              "--data-dir", (run.dir / "data").string(), "--report-run", (run.dir / "run.json").string(),
              "--no-flush"};  // the run's directory goes when the report is done
  if (!o.content.empty()) {
    job.argv.push_back("--content");
    job.argv.push_back(fs::absolute(o.content).string());
  }
  RecordReplay(job, run.dir);
  job.errors = run.dir / "stderr.txt";
  return job;
}

std::string Tail(const fs::path& file) {
  std::string text = engine::fileio::ReadText(file).value_or("");
  if (text.size() > kErrorTail) text = "…" + text.substr(text.size() - kErrorTail);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::optional<std::vector<Json>> PlayRuns(const ReportOptions& o, const volatile std::sig_atomic_t* stop,
                                          std::vector<std::string>& errors) {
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
      records[i] = read.ok() ? Json::parse(read.text, nullptr, false) : Json();
      if (!records[i].is_object()) errors.push_back("the run of " + name + " left no readable record");
      KeepReplay(records[i], r.dir, o.out);
    }
    progress.Done(++done);
  });
  progress.Finish();
  if (!all) errors.insert(errors.begin(), "interrupted before every run was played; nothing was written");
  if (!errors.empty()) return std::nullopt;
  return records;
}

}  // namespace tools
