// A fixed seed gives the same autoplay run: the summary of a headless run (balances,
// container, fish, roe on the ground, where the fisherman ended) must match the one checked
// in beside this test. Speed work must leave it unchanged; a deliberate change of the game
// (new content, new rules) regenerates it with
//
//   RR_UPDATE_GOLDEN=1 build/tests/test_app --gtest_filter='AutoplayGolden.*'
//
// and the new file is reviewed and committed with that change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

const fs::path kGolden = RR_SOURCE_DIR "/tests/app/golden/autoplay-seed7-3000.txt";
constexpr const char* kArguments = "--headless --autoplay --frames 3000 --seed 7 --quiet";

// The run's report without what depends on the machine: the wall time and the speed.
std::string WithoutTimings(const std::string& report) {
  static const std::regex timing(R"( in [0-9.]+ s(, [0-9.]+x real time)?\))");
  return std::regex_replace(report, timing, ")");
}

std::string RunAutoplay(const testing_support::TempDir& dir) {
  const fs::path out = dir.path() / "summary.txt";
  const std::string command = Quoted(kProgram) + " " + kArguments + " --data-dir " + Quoted(dir.path() / "data") +
                              " > " + Quoted(out) + " 2> /dev/null";
  EXPECT_EQ(ExitCode(command), 0) << command;
  return WithoutTimings(Text(out));
}

TEST(AutoplayGolden, SameSeedGivesTheCheckedInSummary) {
  testing_support::TempDir dir;
  const std::string summary = RunAutoplay(dir);
  ASSERT_NE(summary.find("Roe Roller run"), std::string::npos) << summary;
  if (std::getenv("RR_UPDATE_GOLDEN")) {
    fs::create_directories(kGolden.parent_path());
    std::ofstream(kGolden) << summary;
    GTEST_SKIP() << "wrote " << kGolden;
  }
  const auto golden = engine::fileio::ReadText(kGolden);
  ASSERT_TRUE(golden) << kGolden << " is missing; regenerate it (see the top of this file)";
  EXPECT_EQ(summary, *golden) << "the autoplay run changed; if that is intended, regenerate " << kGolden;
}

}  // namespace
