// Saved data assets: the exact saved form, the load pass at creation and the saves on pause
// and resume, malformed files, references between saved assets, refused names, and files
// that stay whole when the saving process is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/io/FileIO.h"
#include "engine/data/Json.h"
#include "game/currency/CurrencyData.h"
#include "game/persistence/ScriptableObjectJSONSerializer.h"
#include "EngineFixture.h"
#include "tests/game/persistence/SavedAssetTypes.h"

namespace {

using persistence_test::Container;
using persistence_test::Land;
using QuendoLibrary::JSONSerializableScriptableObject;
using QuendoLibrary::ScriptableObjectJSONSerializer;

// Drives saved assets through real files in the SO_Data directory and checks the text, the values
// in memory and the log. Most tests author assets first and then load, because a load lays the
// file's values over what the asset already holds. The Serializer helper runs the load pass for a
// list of assets, and pausing or resuming the engine then saves them. The last test forks a child
// that saves in a loop, and reads what is on disk after each kill.
class SavedDataAssetTest : public testing_support::EngineTest {
 protected:
  Container* Authored(const std::string& name, int32_t level, std::vector<int32_t> capacities) {
    Container* c = Asset<Container>(name);
    c->level = level;
    c->capacities = std::move(capacities);
    return c;
  }
  std::filesystem::path FileOf(const std::string& name) const { return dir.path() / "SO_Data" / (name + ".json"); }
  std::string Read(const std::string& name) const { return engine::fileio::ReadText(FileOf(name)).value_or("<none>"); }
  void WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(FileOf(name).parent_path());
    std::ofstream(FileOf(name)) << text;
  }
  // A serializer component whose created hook runs once `datas` is set, as in a scene.
  ScriptableObjectJSONSerializer* Serializer(std::vector<JSONSerializableScriptableObject*> datas) {
    engine->HoldConstruction();
    auto* s = engine->CreateObject("SavedData").AddComponent<ScriptableObjectJSONSerializer>();
    for (auto* d : datas) s->datas.emplace_back(d);
    // The load pass runs inside this call, so a test has to write its files and author its assets
    // before it asks for a Serializer.
    engine->ReleaseConstruction();
    return s;
  }
};

TEST_F(SavedDataAssetTest, WritesTheTwoExampleFilesByteForByte) {
  Authored("ContainerBrain", 2, {10, 20, 30})->Save();
  EXPECT_EQ(Read("ContainerBrain"), R"({"level":2,"capacities":[10,20,30]})");

  auto* wallet = Asset<QCurrency::CurrencyData>("CurrencyData");
  // Only gold is changed, yet the expected text has five entries: balances at 0 are written too,
  // each with its type number.
  wallet->GetCurrency(QCurrency::CurrencyType::GOLD)->Add(120);
  wallet->Save();
  EXPECT_EQ(Read("CurrencyData"),
            R"({"Currencies":[{"count":120,"type":0},{"count":0,"type":1},{"count":0,"type":2},)"
            R"({"count":0,"type":3},{"count":0,"type":4}]})");
}

// A new game (no saved file at all) is one information line; a file missing beside the
// others is warned about by name, since progress may have been lost.
TEST_F(SavedDataAssetTest, ANewGameSaysSoOnceThenEveryPauseAndResumeSavesEach) {
  Container* roll = Authored("RollBrain", 1, {5});
  Container* box = Authored("ContainerBrain", 0, {10, 20});
  Serializer({roll, box});
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "A new game: no saved progress in"), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "not found!"), 0);
  EXPECT_EQ(roll->level, 1);  // authored values in play
  // Loading writes nothing. The directory first appears with the save that the pause triggers.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SO_Data"));

  engine->SetPaused(true);
  EXPECT_EQ(Read("RollBrain"), R"({"level":1,"capacities":[5]})");
  EXPECT_EQ(Read("ContainerBrain"), R"({"level":0,"capacities":[10,20]})");
  // Changed after the pause has already saved level 0, so a level of 1 in the file can only come
  // from the save on resume.
  box->level = 1;
  engine->SetPaused(false);
  EXPECT_EQ(Read("ContainerBrain"), R"({"level":1,"capacities":[10,20]})");
  // Two assets, two files: a save must not leave a temporary file beside its result.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "SO_Data"), {}), 2);
}

TEST_F(SavedDataAssetTest, AFileMissingBesideOthersIsWarnedAboutByName) {
  // One saved file is enough to make this an existing game, so the absent ContainerBrain file
  // becomes a warning instead of part of the new game line.
  WriteFile("RollBrain", R"({"level":3})");
  Container* roll = Authored("RollBrain", 0, {5, 6});
  Container* box = Authored("ContainerBrain", 1, {10, 20});
  Serializer({roll, box});
  const std::string text = "File \"" + FileOf("ContainerBrain").string() + "\" not found! Getting default values.";
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, text), 1) << text;
  // Counted without a file name, so a second warning about RollBrain, whose file exists, would
  // fail here.
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "not found!"), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "A new game"), 0);
  EXPECT_EQ(roll->level, 3);
  EXPECT_EQ(box->level, 1);
}

TEST_F(SavedDataAssetTest, SavedValuesOverwriteOnlyTheFieldsTheyName) {
  // The key "forces" is not among those a Container writes. It is skipped without failing the
  // load, since level still becomes 3, and the absent capacities keep their authored 5 and 6.
  WriteFile("RollBrain", R"({"level":3,"forces":[1.5]})");
  WriteFile("ContainerBrain", R"({"capacities":[7,8,9,10]})");
  Container* roll = Authored("RollBrain", 0, {5, 6});
  Container* box = Authored("ContainerBrain", 1, {10, 20});
  Serializer({roll, box});
  EXPECT_EQ(roll->level, 3);
  EXPECT_EQ(roll->capacities, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(box->level, 1);
  EXPECT_EQ(box->capacities, (std::vector<int32_t>{7, 8, 9, 10}));  // the saved table wins
}

TEST_F(SavedDataAssetTest, AMalformedFileKeepsItsAuthoredValuesAndTheOthersStillLoad) {
  WriteFile("First", R"({"level":4})");
  // Second is cut off inside its array, while Fourth is valid JSON with a string where an integer
  // belongs. Both carry a good level ahead of the bad part, so a loader that assigned fields as it
  // read them would leave 5 or 7 instead of the authored 1.
  WriteFile("Second", R"({"level":5,"capacities":[1,)");
  WriteFile("Third", R"({"level":6})");
  WriteFile("Fourth", R"({"level":7,"capacities":["x"]})");
  Container* first = Authored("First", 0, {});
  Container* second = Authored("Second", 1, {2});
  Container* third = Authored("Third", 0, {});
  Container* fourth = Authored("Fourth", 1, {2});
  Serializer({first, second, third, fourth});
  EXPECT_EQ(first->level, 4);
  EXPECT_EQ(second->level, 1);
  EXPECT_EQ(second->capacities, std::vector<int32_t>{2});
  EXPECT_EQ(third->level, 6);
  EXPECT_EQ(fourth->level, 1);  // a wrong value type is all or nothing too
  EXPECT_EQ(fourth->capacities, std::vector<int32_t>{2});
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "Could not read \"" + FileOf("Second").string() + "\""), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "capacities[0]: expected an integer"), 1);
}

TEST_F(SavedDataAssetTest, ReachablePlotsAreSavedByNameAndReadBackAsTheSameAssets) {
  Land* home = Asset<Land>("Land 1");
  Land* east = Asset<Land>("Land 2");
  Land* west = Asset<Land>("Land 3");
  home->isUnlocked = home->isReachable = true;
  home->currency.Add(50);
  home->reachable = {east, west};
  home->Save();
  EXPECT_EQ(Read("Land 1"), R"({"isUnlocked":true,"isReachable":true,"currency":{"count":50,"type":0},)"
                            R"("reachable":[{"asset":"Land 2"},{"asset":"Land 3"}]})");

  // The engine is restarted so that the references have to be found again from the names in the
  // file. The new assets are made in the order 3, 2, 1, which rules out a match by creation order.
  // All three exist before the load, because a name that finds no asset makes the load fail, as
  // the last part of the test shows.
  RestartEngine();
  Land* west2 = Asset<Land>("Land 3");
  Land* east2 = Asset<Land>("Land 2");
  Land* home2 = Asset<Land>("Land 1");
  EXPECT_TRUE(home2->LoadOverwrite());
  ASSERT_EQ(home2->reachable.size(), 2u);
  EXPECT_EQ(home2->reachable[0].Get(), east2);
  EXPECT_EQ(home2->reachable[1].Get(), west2);
  EXPECT_EQ(home2->currency.Count(), 50);

  // The good isUnlocked value comes before the unknown reference, and it must not be applied when
  // the reference fails.
  WriteFile("Land 2", R"({"isUnlocked":true,"reachable":[{"asset":"Land 9"}]})");
  EXPECT_FALSE(east2->LoadOverwrite());
  EXPECT_FALSE(east2->isUnlocked);
  EXPECT_TRUE(logs->Contains("reachable[0]: there is no data asset named \"Land 9\""));
}

TEST_F(SavedDataAssetTest, NamesThatAreNotPlainFileNamesAreRefused) {
  // Joined to the directory unchecked, the first name would land beside SO_Data and the second in
  // a folder below it. The checks after the loop look in both places.
  for (const char* name : {"../Escape", "Sub/Brain", ".."}) {
    Container* c = Authored(name, 1, {1});
    EXPECT_FALSE(c->Save()) << name;
    EXPECT_FALSE(c->LoadOverwrite()) << name;
  }
  // Three names, each refused once on save and once on load, give 6.
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "is not a plain file name"), 6);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Escape.json"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SO_Data" / "Sub"));
}

TEST_F(SavedDataAssetTest, AnEmptyEntryIsReportedAndTheOthersAreStillSaved) {
  Container* a = Authored("A", 1, {});
  Container* b = Authored("B", 2, {});
  ScriptableObjectJSONSerializer* s = Serializer({a, nullptr, b});
  // Entries count from 0, so the null between the two assets is entry 1. This is checked before
  // the explicit save, so the error belongs to the load pass.
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "entry 1 of datas is empty"), 1);
  s->Save();
  EXPECT_EQ(Read("A"), R"({"level":1,"capacities":[]})");
  EXPECT_EQ(Read("B"), R"({"level":2,"capacities":[]})");
}

// A child process saves one asset in a loop and is killed at random moments; the file it
// leaves must always be a whole save.
TEST_F(SavedDataAssetTest, KillingTheSavingProcessNeverLeavesABrokenFile) {
  // 20000 numbers of six digits with their commas make about 140,000 bytes, which keeps the child
  // writing for long enough that a kill can land in the middle of a save.
  Container* box = Authored("ContainerBrain", 0, std::vector<int32_t>(20000, 123456));
  // A whole file has to exist before the first round, since a child may be killed before it
  // finishes any save.
  ASSERT_TRUE(box->Save());
  // The fixed seed gives the same sequence of waits on each run, though where a kill lands still
  // depends on scheduling.
  std::mt19937 gen(42);
  std::uniform_int_distribution<int> waitUs(0, 30000);
  int killedMidRun = 0;
  for (int round = 0; round < 40; ++round) {
    // The child works on its own copy of the memory. Its changes to level and capacities do not
    // reach the parent, so each round starts again from level 0 and 20000 entries.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Ends a child that nobody kills. Ten seconds is far above the longest wait of 30
      // milliseconds, so a child normally dies by the signal.
      auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < end) {
        ++box->level;
        box->capacities.push_back(box->level);
        box->Save();
      }
      // Leaves at once, without exit handlers and without returning into the test runner, which
      // would otherwise go on in two processes.
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(waitUs(gen)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so no write is still under way when the file is read.
    waitpid(child, &status, 0);
    killedMidRun += WIFSIGNALED(status) ? 1 : 0;
    std::string text = Read("ContainerBrain");
    engine::Json parsed;
    std::string error;
    ASSERT_TRUE(engine::json::Parse(text, parsed, error)) << "round " << round << ": " << error;
    // Parsing alone would accept a short but valid text. The child only adds entries, so fewer
    // than 20000 means that part of a save was lost.
    ASSERT_TRUE(parsed.contains("level") && parsed["capacities"].size() >= 20000) << "round " << round;
  }
  EXPECT_EQ(killedMidRun, 40);
}

}  // namespace
