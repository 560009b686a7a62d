// Opening a level from the command line: over the saved progress or in a fresh game that
// replaces no saves, a clear refusal of levels the content does not have, and a level added
// to the content as a scene file alone is played by the game and by the balance report.
#include <gtest/gtest.h>

#include <fstream>

#include "ReportRun.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

struct Outcome {
  int code = -1;
  std::string log;
};

Outcome Play(const testing_support::TempDir& dir, const std::string& arguments, const std::string& environment = "") {
  const fs::path log = dir.path() / "log.txt";
  Outcome r;
  r.code = ExitCode(environment + " " + Quoted(kProgram) + " --headless " + arguments + " > /dev/null 2> " + Quoted(log));
  r.log = Text(log);
  return r;
}

int StoredLevel(const fs::path& dataDir) {
  const nlohmann::json prefs = report_test::ReadJson(dataDir / "prefs.json");
  return prefs.is_object() ? prefs.value("Player_Level", -1) : -1;
}

// Over the saved progress the level is stored for the player, unless the saved level
// already plays that scene: then the player keeps his place in the loop.
TEST(LevelChoice, ALevelOpensOverTheSavedProgress) {
  const struct {
    int saved, file, stored;
  } cases[] = {{1, 2, 2}, {6, 2, 6}, {3, 0, 4}, {9, 0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved) + ", --level " + std::to_string(c.file));
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"Player_Level\": " << c.saved << "}";
    const Outcome r = Play(dir, "--frames 20 --level " + std::to_string(c.file) + " --data-dir " + Quoted(data));
    ASSERT_EQ(r.code, 0) << r.log;
    EXPECT_NE(r.log.find("loading scene \"Level " + std::to_string(c.file) + "\""), std::string::npos) << r.log;
    EXPECT_EQ(StoredLevel(data), c.stored);
    EXPECT_EQ(r.log.find("over the saved progress") != std::string::npos, c.saved != c.stored) << r.log;
  }
}

TEST(LevelChoice, AFreshGameReplacesNoSaves) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "tmp");
  const fs::path player = dir.path() / "player";
  fs::create_directories(player);
  std::ofstream(player / "prefs.json") << R"({"Player_Level": 3})";
  const std::string environment = "ROE_ROLLER_DATA_DIR=" + Quoted(player) + " TMPDIR=" + Quoted(dir.path() / "tmp");

  // Without --data-dir it plays in a throw-away directory of its own.
  Outcome r = Play(dir, "--frames 20 --fresh --level 2", environment);
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_NE(r.log.find("Data directory: " + (dir.path() / "tmp").string() + "/roe-roller-game-"), std::string::npos)
      << r.log;
  EXPECT_EQ(Text(player / "prefs.json"), R"({"Player_Level": 3})");

  // A directory that holds anything is refused before it is touched; a new one is used.
  r = Play(dir, "--frames 20 --fresh --data-dir " + Quoted(player), environment);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.log.find("a fresh game needs a data directory of its own"), std::string::npos) << r.log;
  EXPECT_EQ(Text(player / "prefs.json"), R"({"Player_Level": 3})");
  EXPECT_EQ(std::distance(fs::directory_iterator(player), {}), 1);
  r = Play(dir, "--frames 20 --fresh --level 3 --data-dir " + Quoted(dir.path() / "new"), environment);
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_EQ(StoredLevel(dir.path() / "new"), 3);
}

TEST(LevelChoice, ALevelTheContentLacksIsABadCommandLine) {
  testing_support::TempDir dir;
  const struct {
    std::string arguments, says;
  } cases[] = {
      {"--level 4 --fresh", "--level 4: the content has no scene \"Level 4\"; its levels are 0 to 3"},
      {"--level 4 --bot lazy", "the content has no scene \"Level 4\""},
      {"--scene 'Level 2'", "open it with --level 2 (the saved progress) or --level 2 --fresh"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path data = dir.path() / ("data" + std::to_string(++n));
    const Outcome r = Play(dir, "--frames 5 --data-dir " + Quoted(data) + " " + c.arguments);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
  }
}

// A fifth level is one more scene file: the game plays it in turn, and the report plays it
// when asked and among all the levels by default.
TEST(LevelChoice, ALevelAddedAsASceneFileIsPlayedAndReported) {
  testing_support::TempDir dir;
  const fs::path content = dir.path() / "content";
  report_test::CopyContent(content);
  fs::copy_file(content / "scenes/Level 1.json", content / "scenes/Level 4.json");

  Outcome r = Play(dir, "--frames 60 --fresh --autoplay --level 4 --content " + Quoted(content));
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_NE(r.log.find("Level 4: loading scene \"Level 4\""), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("OnLevelLoad(4)"), std::string::npos) << r.log;
  // "Level 0" now comes fifth.
  r = Play(dir, "--frames 20 --fresh --level 0 --content " + Quoted(content));
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_NE(r.log.find("Level 5: loading scene \"Level 0\""), std::string::npos) << r.log;

  const report_test::Result report =
      report_test::Report(dir, "--bots optimal --seeds 1 --minutes 1 --content " + Quoted(content) + " --out " +
                                   Quoted(dir.path() / "out"));
  ASSERT_EQ(report.code, 0) << report.errors;
  const nlohmann::json json = report_test::ReadJson(dir.path() / "out/report.json");
  ASSERT_EQ(json["levels"].size(), 5u);
  EXPECT_EQ(json["levels"][4]["name"], "Level 4");
  int fifth = 0;
  for (const auto& run : json["runs"]) {
    if (run["level"] != 4) continue;
    ++fifth;
    EXPECT_FALSE(run["events"].empty()) << "the fifth level's run did nothing";
  }
  EXPECT_EQ(fifth, 1);
}

}  // namespace
