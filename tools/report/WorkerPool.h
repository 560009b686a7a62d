#pragma once
// Runs programs side by side, at most `jobs` at a time: each is started directly from its
// argument list (no shell, so no path or name is ever read as a command), its output thrown
// away (or kept in a file when asked) and its errors written to a file of its own.
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tools {

struct WorkerJob {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::filesystem::path errors;   // the program's stderr
  std::filesystem::path output;   // the program's stdout; thrown away when empty
};

struct WorkerResult {
  int exitCode = -1;  // -1: it could not start or ended by a signal
  std::string failure;  // why, when it did not exit with 0
};

class WorkerPool {
 public:
  // Once `*stop` is set (SIGINT, SIGTERM) no further job starts and the running ones are
  // asked to end.
  WorkerPool(int jobs, const volatile std::sig_atomic_t* stop) : jobs_(jobs < 1 ? 1 : jobs), stop_(stop) {}
  // Runs every job; `done(index, result)` is called as each one ends, in the order they end.
  // False when it was stopped before every job had run.
  bool Run(const std::vector<WorkerJob>& jobs, const std::function<void(size_t, const WorkerResult&)>& done);

 private:
  bool Stopping() const { return stop_ && *stop_; }
  int jobs_;
  const volatile std::sig_atomic_t* stop_;
};

}  // namespace tools
