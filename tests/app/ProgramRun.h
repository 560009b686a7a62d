#pragma once
// Running the real program from a test: where it is, quoting for the shell, the exit code.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FileIO.h"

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

// A file's text, or "" when it cannot be read.
inline std::string Text(const std::filesystem::path& p) { return engine::fileio::ReadText(p).value_or(""); }

}  // namespace program_test
