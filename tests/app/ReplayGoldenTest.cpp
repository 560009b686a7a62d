// Recorded sessions replay to the state they recorded: one played through the window's own
// input (the mouse on the joystick, under a private X server) and one of each bot. A change
// of the game that alters play fails them with the second and what differs. A deliberate
// change takes the new game's digests for the same input with
//
//   RR_UPDATE_GOLDEN=1 build/tests/test_app --gtest_filter='ReplayGolden.*'
//
// and the new files are reviewed and committed with that change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

const fs::path kReplays = RR_SOURCE_DIR "/tests/app/golden/replays";

struct Played {
  int code;
  std::string out, err;
};

Played Replay(const testing_support::TempDir& dir, const fs::path& file, const std::string& more = "") {
  const fs::path out = dir.path() / "out", err = dir.path() / "err";
  const int code = ExitCode(Quoted(kProgram) + " --headless --quiet --replay " + Quoted(file) + " " + more + " > " +
                            Quoted(out) + " 2> " + Quoted(err));
  return {code, Text(out), Text(err)};
}

class ReplayGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayGolden, ReplaysToItsRecordedDigests) {
  testing_support::TempDir dir;
  const fs::path file = kReplays / (std::string(GetParam()) + ".rrr");
  ASSERT_TRUE(fs::is_regular_file(file)) << file;
  if (std::getenv("RR_UPDATE_GOLDEN")) {
    const fs::path fresh = dir.path() / "fresh.rrr";
    const Played p = Replay(dir, file, "--record " + Quoted(fresh));
    // A changed game differs from the old recording (exit 4) and records itself on to the end.
    ASSERT_TRUE(p.code == 0 || p.code == 4) << p.err;
    ASSERT_TRUE(fs::exists(fresh)) << p.err;
    fs::copy_file(fresh, file, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << file;
  }
  const Played p = Replay(dir, file);
  EXPECT_EQ(p.code, 0) << p.err << "\nif the change of play is intended, refresh the replays (see the top of this file)";
  EXPECT_NE(p.out.find("frames played as recorded"), std::string::npos) << p.out;
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReplayGolden, ::testing::Values("window", "lazy", "average", "optimal"),
                         [](const auto& info) { return std::string(info.param); });

// The fisherman walking a tenth faster at first is a change of play: the replay stops at the first
// second he is elsewhere, says where he was and is, and that the content is not the one
// recorded.
TEST(ReplayDiffers, AtTheFirstSecondWithWhatDiffers) {
  testing_support::TempDir dir;
  const fs::path content = dir.path() / "content";
  fs::copy(RR_SOURCE_DIR "/data", content, fs::copy_options::recursive);
  const fs::path shop = content / "assets/ToolShopBrain/Level1ToolShop.json";
  std::string text = Text(shop);
  const std::string speeds = "\"productivitySpeeds\": [5.0,";
  ASSERT_NE(text.find(speeds), std::string::npos) << text;
  text.replace(text.find(speeds), speeds.size(), "\"productivitySpeeds\": [5.5,");
  std::ofstream(shop) << text;
  const Played p = Replay(dir, kReplays / "optimal.rrr", "--content " + Quoted(content));
  EXPECT_EQ(p.code, 4) << p.err;
  EXPECT_TRUE(std::regex_search(p.err, std::regex(R"(differs from its recording at second [0-9]+ \(frame [0-9,]+\): )")))
      << p.err;
  EXPECT_NE(p.err.find("the fisherman at ("), std::string::npos) << p.err;
  EXPECT_NE(p.err.find("(recorded) but ("), std::string::npos) << p.err;
  EXPECT_NE(p.err.find("with other content"), std::string::npos) << p.err;
}

TEST(ReplayDiffers, ABrokenFileIsRefusedWithTheReason) {
  testing_support::TempDir dir;
  std::string bytes = Text(kReplays / "lazy.rrr");
  ASSERT_GT(bytes.size(), 1000u);
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"not a replay", "it is not a replay file"},
      {bytes.substr(0, bytes.size() / 2), "cut short"},
      {bytes + "x", "bytes after its last state digest"},
  };
  for (const auto& c : cases) {
    const fs::path file = dir.path() / "bad.rrr";
    std::ofstream(file, std::ios::binary) << c.bytes;
    const Played p = Replay(dir, file);
    EXPECT_EQ(p.code, 1) << c.reason;
    EXPECT_NE(p.err.find(c.reason), std::string::npos) << p.err;
  }
}

}  // namespace
