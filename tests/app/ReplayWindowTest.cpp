// The window and a headless run replay alike: a bot's replay recorded headless plays in the
// window to the same digests, and a session played in the window through its real input
// (the mouse on the joystick, under a private X server), which the window records by
// itself into the data directory, replays headless to the same digests. The window keeps
// only the newest sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace {

using program_test::Quoted;
namespace fs = std::filesystem;

const fs::path kScript = RR_SOURCE_DIR "/tests/app/replay_window.sh";

std::string InWindow(const testing_support::TempDir& dir, const std::string& mode, const std::string& file,
                     const std::string& more = "") {
  const fs::path result = dir.path() / "result";
  program_test::ExitCode(Quoted(kScript) + " " + Quoted(program_test::kProgram) + " " + Quoted(dir.path()) + " " + mode +
                         " " + Quoted(file) + " " + more + " > " + Quoted(result));
  return program_test::Text(result);
}

TEST(ReplayWindow, ABotsHeadlessReplayPlaysTheSameInTheWindow) {
  testing_support::TempDir dir;
  const std::string result = InWindow(dir, "replay", RR_SOURCE_DIR "/tests/app/golden/replays/optimal.rrr", "--frames 450");
  const std::string out = program_test::Text(dir.path() / "out");
  EXPECT_EQ(result, "exit 0\n") << program_test::Text(dir.path() / "log");
  EXPECT_TRUE(std::regex_search(out, std::regex("Replay: stopped after 450 of 3600 frames; the 1[45] state digests up to "
                                                "there matched")))
      << out;
}

TEST(ReplayWindow, TheWindowsOwnSessionReplaysHeadlessAndOnlyTheNewestAreKept) {
  testing_support::TempDir dir;
  const fs::path sessions = dir.path() / "data/replays";
  fs::create_directories(sessions);
  const std::vector<std::string> old = {"session-20260101-000000.rrr", "session-20260102-000000.rrr",
                                        "session-20260103-000000.rrr", "session-20260104-000000.rrr",
                                        "session-20260105-000000.rrr", "session-20260106-000000.rrr"};
  for (const std::string& name : old) std::ofstream(sessions / name) << "old";
  std::ofstream(sessions / "notes.txt") << "a player's own file";
  ASSERT_EQ(InWindow(dir, "record", "-"), "exit 0\n") << program_test::Text(dir.path() / "log");

  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(sessions)) kept.push_back(e.path().filename().string());
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 6u);  // the four newest old ones, this session's and the player's file
  EXPECT_EQ(kept[0], "notes.txt");
  EXPECT_EQ(kept[1], old[2]);
  const fs::path session = sessions / kept.back();
  EXPECT_GT(fs::file_size(session), 500u);

  const fs::path out = dir.path() / "replayed";
  EXPECT_EQ(program_test::ExitCode(Quoted(program_test::kProgram) + " --headless --quiet --replay " + Quoted(session) +
                                   " > " + Quoted(out) + " 2>&1"),
            0)
      << program_test::Text(out);
  const std::string replayed = program_test::Text(out);
  EXPECT_NE(replayed.find("frames played as recorded"), std::string::npos) << replayed;
  // The session moved the fisherman: the replay is of play, not of a fisherman standing still.
  const std::string played = program_test::Text(dir.path() / "out");
  const auto at = played.find("fisherman  at");
  ASSERT_NE(at, std::string::npos) << played;
  EXPECT_NE(played.substr(at, played.find('\n', at) - at), "fisherman  at (0.00, -2.00)");
  EXPECT_NE(replayed.find(played.substr(at, played.find('\n', at) - at)), std::string::npos) << replayed;
}

}  // namespace
