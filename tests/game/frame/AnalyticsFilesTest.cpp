// The local analytics adapters and their settings, with the shipped base scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "EngineFixture.h"
#include "engine/io/FileIO.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "game/GameTypes.h"
#include "game/frame/FlurryInit.h"
#include "game/frame/LevelManager.h"
#include "game/frame/analytics/AnalyticsServices.h"
#include "game/frame/analytics/AnalyticsSetup.h"

namespace {

using namespace QuendoLibrary;
namespace fs = std::filesystem;

// Twenty characters long; the first test finds only the leading four of them in the written
// record.
constexpr const char* kValidKey = "QWERTY0123456789ZXCV";

// The tests install the services, fire level events and read back what landed under the data
// directory `dir`. A settings file has to exist before `AnalyticsSetup::Install`, because the key
// is already settled when that call returns.
class AnalyticsFilesTest : public testing_support::EngineTest {
 protected:
  // Gives one parsed object per line of a service's record. A missing file reads as empty text and
  // yields an empty vector, just as an empty file would, so a test that needs the file to be
  // absent must ask `fs::exists` itself.
  std::vector<engine::Json> Lines(const std::string& service) {
    std::vector<engine::Json> out;
    std::string text = engine::fileio::ReadText(dir.path() / "analytics" / (service + ".ndjson")).value_or("");
    size_t start = 0;
    // `start` moves past each line break found. For "a\nb\n" it ends at 4, the size of the text;
    // for "a\nb" it stops at 2 of 3, and the check after the loop reports the unfinished line.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      engine::Json line;
      std::string error;
      // A line that fails to parse is reported but still pushed, so indexes into the result keep
      // matching the lines of the file.
      EXPECT_TRUE(engine::json::Parse(text.substr(start, end - start), line, error)) << error;
      out.push_back(line);
    }
    EXPECT_EQ(start, text.size()) << "every line ends with a line break";
    return out;
  }
  // Flattens each record to one comparable string: call "progression event", status "start" and
  // progression "level1" become "progression event start level1". Status and progression are taken
  // as a pair, so a line with a string status needs a string progression too.
  static std::vector<std::string> Calls(const std::vector<engine::Json>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      std::string call = l["call"].get<std::string>();
      if (l["status"].is_string()) call += " " + l["status"].get<std::string>() + " " + l["progression"].get<std::string>();
      if (l["event"].is_string()) call += " " + l["event"].get<std::string>();
      out.push_back(call);
    }
    return out;
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // `Install` looks for it.
  void WriteSettings(const std::string& text) { std::ofstream(dir.path() / "settings.json") << text; }
  // The shipped base scene with the first level, its scenes loaded.
  void PlayBase() {
    engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    // A failed load leaves only this helper, as ASSERT returns from the function it stands in; the
    // calling test carries on.
    ASSERT_TRUE(engine->scenes().LoadScene("Base"));
    Frames(5);
  }
};

TEST_F(AnalyticsFilesTest, ShippedBaseSceneRecordsBothServicesForALevelStartedAndCompleted) {
  AnalyticsSetup::Install(*engine, AnalyticsMode::Local, kValidKey);
  PlayBase();
  LevelManager::OnLevelStart().Invoke(LevelManager::Level());
  LevelManager::OnLevelComplete().Invoke(LevelManager::Level());

  const auto first = Lines("first");
  // Read with no frame or shutdown after the events, so each line must have reached the file by
  // the time `Invoke` returns.
  EXPECT_EQ(Calls(first), (std::vector<std::string>{"initialize", "progression event start level1",
                                                    "progression event complete level1"}));
  const auto second = Lines("second");
  EXPECT_EQ(Calls(second), (std::vector<std::string>{"configure and start", "report location",
                                                     "record predefined event level started",
                                                     "record predefined event level completed"}));
  const engine::Json& start = second[0];
  // Compared as text, so the order of the options counts as well as their values. The key shows up
  // as four characters and an ellipsis.
  EXPECT_EQ(engine::json::Dump(start["options"]),
            R"({"crashReporting":true,"logging":true,"logLevel":"verbose","messaging":true,"apiKey":"QWER…"})");
  std::vector<std::string> keys;
  for (auto it = first[1].begin(); it != first[1].end(); ++it) keys.push_back(it.key());
  // The order is part of the check: it is not alphabetical, so the JSON type has to keep keys as
  // they were inserted.
  EXPECT_EQ(keys, (std::vector<std::string>{"service", "call", "status", "progression", "event", "level", "timeMs", "run"}));
  EXPECT_EQ(first[1]["level"], 1);
  EXPECT_GT(second[3]["timeMs"].get<int64_t>(), 0);
  // Both services stamp the same run id, which lets their separate files be matched up.
  EXPECT_EQ(first[0]["run"], second[0]["run"]);
  EXPECT_EQ(first[0]["run"].get<std::string>().size(), 16u);
}

TEST_F(AnalyticsFilesTest, WithoutAKeyOneInformationLineOncePerDataDirectoryAndNoSecondServiceLines) {
  // Clears the note that the message was already given; with it set, the information line expected
  // below would be held back.
  engine->prefs().DeleteKey(FlurryInit::kNoKeyToldPref);
  AnalyticsSetup::Install(*engine, AnalyticsMode::Local, nullptr);
  PlayBase();
  LevelManager::OnLevelStart().Invoke(1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "analytics"), 0);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Second analytics service not started: no API key"), 1);
  EXPECT_EQ(engine->prefs().GetInt(FlurryInit::kNoKeyToldPref), 1) << "not remembered for the next start";
  EXPECT_EQ(Calls(Lines("first")), (std::vector<std::string>{"initialize", "progression event start level1"}));
  EXPECT_FALSE(fs::exists(dir.path() / "analytics" / "second.ndjson"));
}

TEST_F(AnalyticsFilesTest, OffRecordsNothing) {
  // A usable key is passed, so only the mode can be what keeps the directory from appearing.
  AnalyticsSetup::Install(*engine, AnalyticsMode::Off, kValidKey);
  PlayBase();
  LevelManager::OnLevelStart().Invoke(1);
  EXPECT_FALSE(fs::exists(dir.path() / "analytics"));
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "analytics"), 0);
  EXPECT_TRUE(logs->Contains("Analytics: off"));
}

TEST_F(AnalyticsFilesTest, KeyComesFromTheEnvironmentFirstThenTheSettingsFile) {
  WriteSettings(R"({"FLURRY_API_KEY": "SETTINGS0123456789AB"})");
  const struct {
    const char* environment;
    const char* key;
    const char* source;
  } rows[] = {
      {kValidKey, kValidKey, "FLURRY_API_KEY"},
      {"", "SETTINGS0123456789AB", "settings.json"},
      {nullptr, "SETTINGS0123456789AB", "settings.json"},
  };
  for (const auto& row : rows) {
    // Installs repeatedly on one engine, so every call must replace the key and source left by the
    // row before.
    AnalyticsSetup::Install(*engine, AnalyticsMode::Local, row.environment);
    EXPECT_EQ(engine->state<AnalyticsServices>().apiKey, row.key);
    EXPECT_EQ(engine->state<AnalyticsServices>().apiKeySource, row.source);
  }
}

TEST_F(AnalyticsFilesTest, UnreadableSettingsAreReportedWithoutQuotingThem) {
  // Three ways to be unusable: JSON cut off inside a string, a top level that is no object, and a
  // key that is no string.
  const char* files[] = {"{\"FLURRY_API_KEY\": \"SECRETKEY0123456789A", "[\"SECRETKEY0123456789A\"]",
                         R"({"FLURRY_API_KEY": ["SECRETKEY0123456789A"]})"};
  for (const char* text : files) {
    SCOPED_TRACE(text);
    // Each text needs a fresh engine and log, since exactly one warning is expected per round.
    RestartEngine();
    WriteSettings(text);
    AnalyticsSetup::Install(*engine, AnalyticsMode::Local, nullptr);
    EXPECT_TRUE(engine->state<AnalyticsServices>().apiKey.empty());
    EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "settings.json"), 1);
    // Looks for the start of the key only, so a message quoting just part of the file would be
    // caught too.
    EXPECT_FALSE(logs->Contains("SECRETKEY"));
  }
}

TEST_F(AnalyticsFilesTest, ASettingsFileThatIsALinkIsNotFollowed) {
  // The key a link would lead to stays unread: it may be any file of the user's.
  const fs::path outside = dir.path() / "outside.json";
  // The target is well formed and holds a key, so an empty result can only come from refusing the
  // link.
  std::ofstream(outside) << R"({"FLURRY_API_KEY": "SECRETKEY0123456789A"})";
  fs::create_symlink(outside, dir.path() / "settings.json");
  AnalyticsSetup::Install(*engine, AnalyticsMode::Local, nullptr);
  EXPECT_TRUE(engine->state<AnalyticsServices>().apiKey.empty());
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "settings.json"), 1);
  EXPECT_FALSE(logs->Contains("SECRETKEY"));
}

TEST_F(AnalyticsFilesTest, ModesAreOffAndLocalOnly) {
  EXPECT_EQ(AnalyticsSetup::ParseMode("off"), AnalyticsMode::Off);
  EXPECT_EQ(AnalyticsSetup::ParseMode("local"), AnalyticsMode::Local);
  EXPECT_FALSE(AnalyticsSetup::ParseMode("remote").has_value());
  // Empty text is no mode at all; it does not fall back to a default.
  EXPECT_FALSE(AnalyticsSetup::ParseMode("").has_value());
}

}  // namespace
