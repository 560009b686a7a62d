#pragma once
// Running the real program from a test: where it is, quoting for the shell, the exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"

namespace program_test {

inline const std::filesystem::path kProgram = RR_BINARY_DIR "/app/roe-roller";

// A path as one shell word.
inline std::string Quoted(const std::filesystem::path& p) {
  std::string word = "'";
  for (char c : p.string()) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// Runs `command` through the shell: its exit code, or -1 when it did not exit (a signal).
inline int ExitCode(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the program with `arguments` (after its name), its stdout thrown away and its
// stderr readable from `stderrFd`. Returns the child's pid, or -1 when it could not start.
inline pid_t Spawn(const std::vector<std::string>& arguments, int& stderrFd) {
  int log[2];
  if (pipe(log) != 0) return -1;
  std::vector<char*> argv{const_cast<char*>("roe-roller")};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    dup2(log[1], STDERR_FILENO);
    close(log[0]);
    close(log[1]);
    execv(kProgram.c_str(), argv.data());
    _exit(127);
  }
  close(log[1]);
  if (child < 0) {
    close(log[0]);
    return -1;
  }
  stderrFd = log[0];
  return child;
}

// A file's text, or "" when it cannot be read.
inline std::string Text(const std::filesystem::path& p) { return engine::fileio::ReadText(p).value_or(""); }

}  // namespace program_test
