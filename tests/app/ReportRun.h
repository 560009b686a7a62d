// Running `roe-roller report` from a test: the command, its exit code, what it printed, and
// a copy of the content folder a test may change.
#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace report_test {

using program_test::Quoted;

struct Result {
  int code = -1;
  std::string out, errors;
};

// The temporary folder the report's runs are given (their data directories go there).
inline std::filesystem::path RunsTemp(const testing_support::TempDir& dir) { return dir.path() / "tmp"; }

// `arguments` follow "report"; each run is its own process with its own data directory.
inline Result Report(const testing_support::TempDir& dir, const std::string& arguments) {
  const std::filesystem::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
  std::filesystem::create_directories(RunsTemp(dir));
  Result r;
  r.code = program_test::ExitCode("TMPDIR=" + Quoted(RunsTemp(dir)) + " " + Quoted(program_test::kProgram) + " report " +
                                  arguments + " > " + Quoted(out) + " 2> " + Quoted(err));
  r.out = program_test::Text(out);
  r.errors = program_test::Text(err);
  return r;
}

// A copy of the shipped content folder at `to`.
inline void CopyContent(const std::filesystem::path& to) {
  std::filesystem::copy(RR_SOURCE_DIR "/data", to, std::filesystem::copy_options::recursive);
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  return nlohmann::json::parse(program_test::Text(file), nullptr, false);
}

}  // namespace report_test
