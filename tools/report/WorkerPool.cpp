/*
 * Starts jobs as child processes up to the limit, then blocks until one ends, reports it through
 * `done` and fills the free place. Run keeps a map from process id to job index, since children
 * end in an order of their own.
 */
#include "tools/report/WorkerPool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>

extern char** environ;

namespace tools {
namespace {

pid_t Start(const WorkerJob& job, std::string& error) {
#if defined(__EMSCRIPTEN__)
  (void)job;
  error = "the browser build cannot start programs";
  return -1;
#else
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (job.output.empty())
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  else
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, job.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  // These pointers borrow the job's strings, and the list must end in a null pointer.
  for (const std::string& a : job.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns its error number, so the message is built from `rc` and not from errno.
  const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    error = "cannot start " + job.argv[0] + ": " + std::strerror(rc);
    return -1;
  }
  return pid;
#endif
}

WorkerResult Ended(int status) {
  WorkerResult r;
  if (WIFEXITED(status)) {
    r.exitCode = WEXITSTATUS(status);
    if (r.exitCode != 0) r.failure = "exited with " + std::to_string(r.exitCode);
  } else if (WIFSIGNALED(status)) {
    // `exitCode` keeps its default of -1 here.
    r.failure = std::string("ended by signal ") + strsignal(WTERMSIG(status));
  }
  return r;
}

}  // namespace

bool WorkerPool::Run(const std::vector<WorkerJob>& jobs, const std::function<void(size_t, const WorkerResult&)>& done) {
  std::map<pid_t, size_t> running;
  size_t next = 0;
  bool asked = false;  // the running jobs were told to end
  // After a stop the loop goes on until the running jobs have been waited for.
  while ((next < jobs.size() && !Stopping()) || !running.empty()) {
    if (Stopping() && !asked) {
      for (const auto& [pid, index] : running) kill(pid, SIGTERM);
      asked = true;
    }
    while (next < jobs.size() && !Stopping() && static_cast<int>(running.size()) < jobs_) {
      std::string error;
      const pid_t pid = Start(jobs[next], error);
      // A job that cannot start is reported at once and takes up no place.
      if (pid < 0)
        done(next, WorkerResult{-1, error});
      else
        running[pid] = next;
      ++next;
    }
    if (running.empty()) continue;
    int status = 0;
    // Waits for any child of the process, so an id not in `running` is passed over below.
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no children left to wait for
    }
    auto it = running.find(pid);
    if (it == running.end()) continue;
    const size_t index = it->second;
    running.erase(it);
    done(index, Ended(status));
  }
  // True means that every job was tried, not that each succeeded.
  return next == jobs.size() && !Stopping();
}

}  // namespace tools
