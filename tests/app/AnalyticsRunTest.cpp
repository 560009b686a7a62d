// The real program's analytics: what a headless run records, and that the second service's
// key is never printed or written anywhere but where the user put it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

// Long and distinctive, so a match in any output means the key itself was copied there.
constexpr const char* kKey = "K3YPR1NT3DN0WH3R3XYZ";

// Runs a headless Level 1 with `environment` before the command; stdout and stderr are kept.
int RunLevelOne(const testing_support::TempDir& dir, const std::string& environment, const std::string& arguments = "") {
  // Drops a key inherited from the calling shell before `environment` may set one, so a test that
  // passes none runs without it.
  std::string command = "env -u FLURRY_API_KEY " + environment + " " + Quoted(kProgram) +
                        " --headless --frames 90 --data-dir " + Quoted(dir.path() / "data") + " " + arguments +
                        " > " + Quoted(dir.path() / "out.txt") + " 2> " + Quoted(dir.path() / "err.txt");
  return ExitCode(command);
}

// Counts occurrences, not lines: two on one line give 2. The search resumes one character after
// each match, so overlapping ones count too.
int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every output of the run and every file in its data directory but `except`.
void ExpectKeyNowhere(const testing_support::TempDir& dir, const fs::path& except = {}) {
  EXPECT_EQ(Text(dir.path() / "out.txt").find(kKey), std::string::npos);
  EXPECT_EQ(Text(dir.path() / "err.txt").find(kKey), std::string::npos);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "data")) {
    // The exception is compared as a path, not resolved, so callers build it from the same
    // dir.path() / "data" that the iterator starts from.
    if (!entry.is_regular_file() || entry.path() == except) continue;
    ++files;
    EXPECT_EQ(Text(entry.path()).find(kKey), std::string::npos) << entry.path();
  }
  // Guards against a search that passes because there was little to look through; the excepted
  // file is not counted.
  EXPECT_GE(files, 4) << "the saved data and both analytics files were searched";
}

TEST(AnalyticsRun, AKeyFromTheEnvironmentIsNeverPrintedOrWritten) {
  testing_support::TempDir dir;
  ASSERT_EQ(RunLevelOne(dir, std::string("FLURRY_API_KEY=") + kKey), 0);
  const std::string second = Text(dir.path() / "data/analytics/second.ndjson");
  // Shows that the second service did start with the key; otherwise its absence from the files
  // would prove nothing.
  EXPECT_NE(second.find("\"configure and start\""), std::string::npos) << second;
  // Only the first four characters and an ellipsis may appear, which the search for the whole key
  // does not match.
  EXPECT_NE(second.find("K3YP…"), std::string::npos);
  EXPECT_NE(Text(dir.path() / "err.txt").find("API key K3YP…"), std::string::npos);
  ExpectKeyNowhere(dir);
}

TEST(AnalyticsRun, ALevelStartedByTheFirstPressIsRecordedByBothServices) {
  testing_support::TempDir dir;
  ASSERT_EQ(RunLevelOne(dir, std::string("FLURRY_API_KEY=") + kKey, "--autoplay"), 0);
  const std::string first = Text(dir.path() / "data/analytics/first.ndjson");
  const std::string second = Text(dir.path() / "data/analytics/second.ndjson");
  // Exactly one: a missed start gives 0 and a start recorded twice gives 2.
  EXPECT_EQ(CountLines(first, R"("call":"progression event","status":"start","progression":"level1")"), 1) << first;
  EXPECT_EQ(CountLines(second, R"("event":"level started")"), 1) << second;
  ExpectKeyNowhere(dir);
}

TEST(AnalyticsRun, AKeyFromTheSettingsFileStaysInThatFileOnly) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "data");
  // The temporary stream closes at the end of this statement, so the settings are fully written
  // before the program starts.
  std::ofstream(dir.path() / "data/settings.json") << "{\"FLURRY_API_KEY\": \"" << kKey << "\"}";
  // With nothing in the environment, the settings file is the only source of the key.
  ASSERT_EQ(RunLevelOne(dir, ""), 0);
  EXPECT_NE(Text(dir.path() / "data/analytics/second.ndjson").find("\"report location\""), std::string::npos);
  ExpectKeyNowhere(dir, dir.path() / "data/settings.json");
}

// Without a key the first run in a data directory says so once, as information; later runs
// in the same directory do not repeat it. Only the first service records.
TEST(AnalyticsRun, WithoutAKeyTheFirstRunSaysSoOnceAndOnlyTheFirstServiceRecords) {
  testing_support::TempDir dir;
  ASSERT_EQ(RunLevelOne(dir, ""), 0);
  std::string err = Text(dir.path() / "err.txt");
  EXPECT_EQ(CountLines(err, "analytics"), 2) << err;  // the local mode's line and the missing key
  EXPECT_EQ(CountLines(err, "[info] Second analytics service not started"), 1) << err;
  EXPECT_EQ(CountLines(err, "[warning]"), 0) << err;  // a new game starts without warnings
  EXPECT_NE(Text(dir.path() / "data/analytics/first.ndjson").find("\"initialize\""), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "data/analytics/second.ndjson"));

  ASSERT_EQ(RunLevelOne(dir, ""), 0);
  err = Text(dir.path() / "err.txt");
  EXPECT_EQ(CountLines(err, "Second analytics service"), 0) << err;
}

TEST(AnalyticsRun, OffRecordsNothingAndAnUnknownModeIsRefused) {
  testing_support::TempDir dir;
  // A key is supplied, so the missing folder comes from the mode and not from an absent key.
  ASSERT_EQ(RunLevelOne(dir, std::string("FLURRY_API_KEY=") + kKey, "--analytics off"), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "data/analytics"));
  // Reuses the directory; the redirection truncates err.txt, so the text checked next comes from
  // this run alone.
  EXPECT_NE(RunLevelOne(dir, "", "--analytics remote"), 0);
  EXPECT_NE(Text(dir.path() / "err.txt").find("--analytics: remote not in {off,local}"), std::string::npos);
}

}  // namespace
