// Saved files that are hostile or make no sense: links, oversized and unreadable files kept
// aside instead of overwritten, and values that parse but would break the game, each loaded
// as a safe value with one warning naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/io/FileIO.h"
#include "engine/core/Resources.h"
#include "engine/io/SaveStatus.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencyData.h"
#include "game/economy/LandBrain.h"
#include "game/fish/RollBrain.h"
#include "game/roe/ContainerBrain.h"

namespace fs = std::filesystem;

namespace {

using QCurrency::CurrencyData;
using QCurrency::CurrencyType;

// Puts awkward files where an asset's saved file belongs, loads and saves the asset, then checks
// its values, the files on disk and the log. Two outcomes are kept apart: a file that cannot be
// read makes the load return false and leaves the asset as authored, while a file that parses with
// senseless values loads with those values repaired and a warning. Roll and Box set the authored
// values that the repairs fall back on, so they run before the load. Loops restart the engine for
// each case, which gives fresh assets and a fresh log to count in.
class SavedFileSafetyTest : public testing_support::EngineTest {
 protected:
  RollBrain* Roll() {
    auto* roll = Asset<RollBrain>("RollBrain");
    roll->level = 1;
    roll->forceOffset = 0.05f;
    roll->forces = {3, 4, 6};
    return roll;
  }
  ContainerBrain* Box() {
    auto* box = Asset<ContainerBrain>("ContainerBrain");
    box->level = 1;
    box->capacities = {10, 20, 35};
    return box;
  }
  fs::path FileOf(const std::string& name) const { return dir.path() / "SO_Data" / (name + ".json"); }
  void WriteFile(const std::string& name, const std::string& text) {
    fs::create_directories(FileOf(name).parent_path());
    std::ofstream(FileOf(name)) << text;
  }
  std::string Read(const fs::path& p) const { return engine::fileio::ReadText(p).value_or("<none>"); }
  // Searching backwards from position 0 can only match at the start, so this is a prefix test on
  // the file name. The directory has to exist, or the iterator throws; callers save first.
  std::vector<fs::path> KeptCopies(const std::string& name) const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir.path() / "SO_Data"))
      if (e.path().filename().string().rfind(name + ".json.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
  }
  // Counts warnings whatever their text, so an expected 1 also fails when an unrelated second
  // warning appears.
  int Warnings() const {
    int n = 0;
    for (auto& e : logs->entries) n += e.level == engine::LogLevel::Warning;
    return n;
  }
};

TEST_F(SavedFileSafetyTest, ALinkedSavedFileIsNotFollowedAndTheSaveReplacesItByARegularFile) {
  const fs::path outside = dir.path() / "outside.json";
  // The linked file is sound and holds other values than the authored ones, so following the link
  // would show as level 2.
  std::ofstream(outside) << R"({"level":2,"forceOffset":0.5,"forces":[9]})";
  fs::create_directories(dir.path() / "SO_Data");
  fs::create_symlink(outside, FileOf("RollBrain"));
  RollBrain* roll = Roll();
  EXPECT_FALSE(roll->LoadOverwrite());
  EXPECT_EQ(roll->level, 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "is a symbolic link, which is not followed; keeping the authored"),
            1);
  // The save has to replace the link itself. Writing through it would change outside.json, whose
  // text is compared below.
  ASSERT_TRUE(roll->Save());
  EXPECT_FALSE(fs::is_symlink(FileOf("RollBrain")));
  EXPECT_EQ(Read(FileOf("RollBrain")), R"({"level":1,"forceOffset":0.05,"forces":[3,4,6]})");
  EXPECT_EQ(Read(outside), R"({"level":2,"forceOffset":0.5,"forces":[9]})");
  EXPECT_TRUE(KeptCopies("RollBrain").empty()) << "a link holds no progress of ours to keep";
}

TEST_F(SavedFileSafetyTest, ALinkedSavedFilesDirectoryIsNotFollowedEither) {
  const fs::path outside = dir.path() / "elsewhere";
  fs::create_directories(outside);
  std::ofstream(outside / "RollBrain.json") << R"({"level":2})";
  // Here RollBrain.json is a regular file and the link is one step higher, so checking the file
  // alone would not notice it.
  fs::create_directory_symlink(outside, dir.path() / "SO_Data");
  RollBrain* roll = Roll();
  EXPECT_FALSE(roll->LoadOverwrite());
  EXPECT_EQ(roll->level, 1);
  ASSERT_TRUE(roll->Save());
  // The save puts a real directory in place of the link, and the file in the linked directory
  // keeps its text.
  EXPECT_FALSE(fs::is_symlink(dir.path() / "SO_Data"));
  EXPECT_EQ(Read(outside / "RollBrain.json"), R"({"level":2})");
}

TEST_F(SavedFileSafetyTest, AnUnreadFileIsKeptAsideBeforeTheFirstSaveAndNeverOverwritten) {
  // Three ways for a load to fail: text that ends early, a value of the wrong type, and a size
  // above the limit. The last is built from as many digits as the limit allows bytes, so the text
  // around them pushes it over.
  const std::string cases[][2] = {
      {"malformed", R"({"level":3,"forceOffset":)"},
      {"wrong type", R"({"level":"three"})"},
      {"oversized", R"({"level":3,"forces":[)" + std::string(engine::fileio::kSavedFileLimit, '1') + "]}"},
  };
  for (const auto& [what, text] : cases) {
    RestartEngine();
    // Clears the copy kept for the previous case, otherwise the count of one below would not hold.
    fs::remove_all(dir.path() / "SO_Data");
    WriteFile("RollBrain", text);
    RollBrain* roll = Roll();
    EXPECT_FALSE(roll->LoadOverwrite()) << what;
    EXPECT_EQ(roll->level, 1) << what;
    EXPECT_EQ(logs->Count(engine::LogLevel::Error, "Could not read \"" + FileOf("RollBrain").string()), 1) << what;
    EXPECT_EQ(Read(FileOf("RollBrain")), text) << what << ": the file is still in place until a save";

    // The first save after a failed load does two things: it sets the unread file aside under a
    // new name, then writes the authored values under the old one. The order matters, because
    // writing first would destroy the only copy.
    ASSERT_TRUE(roll->Save()) << what;
    std::vector<fs::path> kept = KeptCopies("RollBrain");
    ASSERT_EQ(kept.size(), 1u) << what;
    EXPECT_EQ(Read(kept[0]), text) << what;
    EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "is kept as \"" + kept[0].string() + "\""), 1) << what;
    EXPECT_EQ(Read(FileOf("RollBrain")), R"({"level":1,"forceOffset":0.05,"forces":[3,4,6]})") << what;
    ASSERT_TRUE(roll->Save()) << what;
    EXPECT_EQ(KeptCopies("RollBrain").size(), 1u) << what << ": only the unread file is kept, once";
  }
}

// One saved value that parses but makes no sense, the field it sits in, and what it loads as.
struct Nonsense {
  const char* name;
  const char* text;
  // The field name expected right after the file's path in the warning.
  const char* field;
};

TEST_F(SavedFileSafetyTest, RollerValuesThatMakeNoSenseLoadAsSafeOnesWithOneWarningEach) {
  // Each text breaks one field. 3e38 still fits in a float, so only a range check can refuse it,
  // and -11 lies just beyond the limit of -10.
  const Nonsense cases[] = {
      {"huge offset", R"({"forceOffset":3e38})", "forceOffset"},
      {"negative offset", R"({"forceOffset":-11})", "forceOffset"},
      {"empty forces", R"({"forces":[]})", "forces"},
      {"zero force", R"({"forces":[1,0,2]})", "forces"},
      {"negative force", R"({"forces":[-10]})", "forces"},
      {"level past the table", R"({"level":7})", "level"},
      {"negative level", R"({"level":-5})", "level"},
  };
  for (const Nonsense& c : cases) {
    RestartEngine();
    WriteFile("RollBrain", c.text);
    RollBrain* roll = Roll();
    ASSERT_TRUE(roll->LoadOverwrite()) << c.name;
    EXPECT_EQ(roll->forceOffset, 0.05f) << c.name;
    // One bad entry discards the saved table as a whole: [1,0,2] gives the authored 3, 4, 6 and
    // not a mended 1, 2.
    EXPECT_EQ(roll->forces, (std::vector<float>{3, 4, 6})) << c.name;
    EXPECT_GE(roll->level, 0) << c.name;
    EXPECT_LT(roll->level, 3) << c.name;
    // The table [-10] has one entry and the authored level is 1. A single warning therefore means
    // that the level is checked after the table has been restored, not against the rejected one.
    EXPECT_EQ(Warnings(), 1) << c.name;
    EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "Saved file \"" + FileOf("RollBrain").string() + "\": " + c.field),
              1)
        << c.name;
  }
  // A level past the end is clamped to the last entry, not reset: the upgrades stay bought.
  RestartEngine();
  // The saved table has five entries and the authored one three. Level 7 becomes 4, the last index
  // of the saved table, so the limit comes from the table just loaded.
  WriteFile("RollBrain", R"({"level":7,"forces":[1,2,3,4,5]})");
  RollBrain* roll = Roll();
  ASSERT_TRUE(roll->LoadOverwrite());
  EXPECT_EQ(roll->level, 4);
  EXPECT_EQ(roll->forces.size(), 5u);
  EXPECT_TRUE(logs->Contains("level 7 is outside its table of 5 entries; using 4."));
}

TEST_F(SavedFileSafetyTest, ContainerTablesThatNeverFillAreReplacedByTheAuthoredOne) {
  // The last text shows that a table is refused for one zero in the middle, even though its
  // selected entry, 10, would be usable. Its level 2 fits the authored table as well, so
  // capacities is the only field warned about.
  for (const char* text : {R"({"capacities":[0]})", R"({"capacities":[-10]})", R"({"capacities":[]})",
                           R"({"level":2,"capacities":[5,0,10]})"}) {
    RestartEngine();
    WriteFile("ContainerBrain", text);
    ContainerBrain* box = Box();
    ASSERT_TRUE(box->LoadOverwrite()) << text;
    EXPECT_EQ(box->capacities, (std::vector<int32_t>{10, 20, 35})) << text;
    EXPECT_GT(box->Capacity(), 0) << text;
    EXPECT_EQ(Warnings(), 1) << text;
    EXPECT_TRUE(logs->Contains("capacities")) << text;
  }
}

TEST_F(SavedFileSafetyTest, ABalanceListIsBroughtBackToOneBalancePerKindAndASavedLongerOneWins) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int32_t> counts;  // balance i is of kind i: gold, the four roe kinds, the fish
    // One warning covers a whole list, however many entries had to be moved, added or dropped.
    int warnings;
  } cases[] = {
      {"one entry", R"({"Currencies":[{"count":120,"type":0}]})", {120, 0, 0, 0, 0}, 1},
      {"duplicates", R"({"Currencies":[{"count":5,"type":0},{"count":9,"type":0},{"count":3,"type":2}]})",
       {5, 0, 3, 0, 0}, 1},
      {"extra kinds out of place", R"({"Currencies":[{"count":1,"type":0},{"count":2,"type":1},{"count":3,"type":2},)"
                      R"({"count":4,"type":3},{"count":5,"type":4},{"count":6,"type":7},{"count":7,"type":99}]})",
       {1, 2, 3, 4, 5, 0, 0, 6}, 1},
      {"a longer list in place is kept whole", R"({"Currencies":[{"count":1,"type":0},{"count":2,"type":1},)"
                      R"({"count":3,"type":2},{"count":4,"type":3},{"count":5,"type":4},{"count":6,"type":5},)"
                      R"({"count":7,"type":6}]})",
       {1, 2, 3, 4, 5, 6, 7}, 0},
      {"shuffled", R"({"Currencies":[{"count":2,"type":1},{"count":1,"type":0},{"count":5,"type":4},)"
                   R"({"count":4,"type":3},{"count":3,"type":2}]})",
       {1, 2, 3, 4, 5}, 1},
  };
  for (const Case& c : cases) {
    RestartEngine();
    WriteFile("CurrencyData", c.text);
    auto* wallet = Asset<CurrencyData>("CurrencyData");
    ASSERT_TRUE(wallet->LoadOverwrite()) << c.name;
    ASSERT_EQ(wallet->CurrencyCount(), c.counts.size()) << c.name;
    // The kind serves as the index, so both the type and the count are checked at each place.
    for (size_t k = 0; k < c.counts.size(); ++k) {
      QCurrency::Currency* balance = wallet->GetCurrency(static_cast<CurrencyType>(k));
      EXPECT_EQ(balance->Type(), static_cast<CurrencyType>(k)) << c.name;
      EXPECT_EQ(balance->Count(), c.counts[k]) << c.name << " kind " << k;
    }
    EXPECT_EQ(Warnings(), c.warnings) << c.name;
    EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "\": Currencies holds"), c.warnings) << c.name;
    // What was loaded is what the next save writes: nothing the file held is lost.
    ASSERT_TRUE(wallet->Save()) << c.name;
    // Drops the wallet in memory, so the second load can only see what the save wrote.
    RestartEngine();
    auto* again = Asset<CurrencyData>("CurrencyData");
    ASSERT_TRUE(again->LoadOverwrite()) << c.name;
    EXPECT_EQ(again->CurrencyCount(), c.counts.size()) << c.name;
    EXPECT_EQ(again->GetCurrency(static_cast<CurrencyType>(c.counts.size() - 1))->Count(), c.counts.back()) << c.name;
  }
  // A balance list of ten million entries is refused by the size limit, and kept aside.
  RestartEngine();
  std::string huge = R"({"Currencies":[)";
  // Each entry is 21 characters long, so 60000 of them make 1,260,000 bytes, above the limit of
  // 1,048,576.
  for (int i = 0; i < 60000; ++i) huge += R"({"count":0,"type":0},)";
  WriteFile("CurrencyData", huge + R"({"count":0,"type":0}]})");
  auto* wallet = Asset<CurrencyData>("CurrencyData");
  EXPECT_FALSE(wallet->LoadOverwrite());
  // The refused list leaves the five balances that a new wallet starts with.
  EXPECT_EQ(wallet->CurrencyCount(), 5u);
  EXPECT_TRUE(logs->Contains("is larger than the limit of 1048576 bytes"));
}

// Saved values of the right type and the wrong meaning, for every saved asset: each loads as
// its safe value with one warning naming the file and the field. A new saved field is one
// more row.
TEST_F(SavedFileSafetyTest, SavedValuesOutsideTheirMeaningLoadAsSafeOnes) {
  // The four balances after gold, all sound, so that a row using them is wrong in its gold entry
  // alone.
  const std::string gold = R"({"count":0,"type":1},{"count":0,"type":2},{"count":0,"type":3},{"count":0,"type":4})";
  struct Case {
    const char* name;
    const char* asset;  // "wallet", "plot", "roller" or "box"
    std::string text;
    const char* field;  // empty: a sound value, no warning
    // What the value function returns after the load: a balance for the wallet, a price for a
    // plot, a level for the other two.
    int32_t expected;
  } cases[] = {
      {"gold below 0", "wallet", R"({"Currencies":[{"count":-500,"type":0},)" + gold + "]}", "Currencies", 0},
      {"roe below 0", "wallet", R"({"Currencies":[{"count":7,"type":0},{"count":-1,"type":1},{"count":0,"type":2},)"
                                R"({"count":0,"type":3},{"count":0,"type":4}]})", "Currencies", 7},
      {"plot price below 1", "plot", R"({"isUnlocked":false,"currency":{"count":-5,"type":0}})", "currency", 1},
      {"plot price 0 unbought", "plot", R"({"isUnlocked":false,"currency":{"count":0,"type":0}})", "currency", 1},
      {"plot price above authored", "plot", R"({"currency":{"count":99999,"type":0}})", "currency", 20},
      {"plot paid in a fish", "plot", R"({"currency":{"count":12,"type":7}})", "currency", 12},
      {"plot paid in no currency", "plot", R"({"currency":{"count":12,"type":-3}})", "currency", 12},
      {"bought plot at 0", "plot", R"({"isUnlocked":true,"currency":{"count":0,"type":0}})", "", 0},
      {"plot part paid", "plot", R"({"currency":{"count":8,"type":0}})", "", 8},
      {"roller level past its table", "roller", R"({"level":9})", "level", 2},
      {"box level below 0", "box", R"({"level":-1})", "level", 0},
  };
  for (const Case& c : cases) {
    RestartEngine();
    fs::remove_all(dir.path() / "SO_Data");
    // Set by the branch for the asset and called after the load, so all rows share the same
    // checks. The captured pointer is good only until the next engine restart.
    std::function<int32_t()> value;
    engine::DataAsset* asset = nullptr;
    std::string file;
    if (std::string(c.asset) == "wallet") {
      auto* wallet = Asset<CurrencyData>("CurrencyData");
      asset = wallet;
      file = "CurrencyData";
      // The gold balance, or the first roe balance when gold was sound.
      value = [wallet] {
        int32_t g = wallet->GetCurrency(CurrencyType::GOLD)->Count();
        // A gold count of 7 marks the row with the bad roe balance. Roe loaded as 0 gives 0 + 7 =
        // 7, while a kept -1 would give 6.
        return g == 7 ? wallet->GetCurrency(CurrencyType::ROE_0)->Count() + 7 : g;
      };
    } else if (std::string(c.asset) == "plot") {
      auto* plot = Asset<LandBrain>("Level1Land1");
      // The authored price of 20 gold is the upper limit for a saved one: 99999 loads as 20, and 8
      // stays 8 as a part-paid plot. The lower limit is 1 while the plot is locked, and 0 is
      // accepted once it is unlocked.
      plot->currency.Restore(CurrencyType::GOLD, 20);
      asset = plot;
      file = "Level1Land1";
      value = [plot] {
        // Runs for each plot row, so the rows with type 7 and type -3 must come back as gold while
        // keeping their amount of 12.
        EXPECT_EQ(plot->currency.Type(), CurrencyType::GOLD);
        return plot->currency.Count();
      };
    } else if (std::string(c.asset) == "roller") {
      RollBrain* roll = Roll();
      asset = roll;
      file = "RollBrain";
      value = [roll] { return roll->level; };
    } else {
      ContainerBrain* box = Box();
      asset = box;
      file = "ContainerBrain";
      value = [box] { return box->level; };
    }
    WriteFile(file, c.text);
    // The cast is not checked at run time, so each branch above has to assign an asset of a type
    // derived from this class.
    ASSERT_TRUE(static_cast<QuendoLibrary::JSONSerializableScriptableObject*>(asset)->LoadOverwrite()) << c.name;
    EXPECT_EQ(value(), c.expected) << c.name;
    if (*c.field) {
      EXPECT_EQ(Warnings(), 1) << c.name;
      // With exactly one warning in the log, this count and the next must match the same message,
      // which therefore names both the file and the field.
      EXPECT_EQ(logs->Count(engine::LogLevel::Warning, FileOf(file).string()), 1) << c.name;
      EXPECT_EQ(logs->Count(engine::LogLevel::Warning, c.field), 1) << c.name;
    } else {
      EXPECT_EQ(Warnings(), 0) << c.name;
    }
  }
}

TEST_F(SavedFileSafetyTest, AuthoredAssetsThatMakeNoSenseFailToLoadNamingTheFileAndField) {
  const fs::path content = dir.path() / "content";
  engine::Content::Install(*engine, game::MakeTypeRegistry(), content);
  // Values that are repaired in a saved file are refused in an authored one: level 2 with a single
  // force would be clamped after a save, but here the asset does not load at all.
  const std::string cases[][3] = {
      {"RollBrain", R"({"level":0,"forceOffset":3e38,"forces":[3]})", "forceOffset is 3e+38, outside -10 to 10"},
      {"RollBrain", R"({"level":2,"forceOffset":0,"forces":[3]})", "level 2 is outside its table of 1 entries"},
      {"ContainerBrain", R"({"level":0,"capacities":[10,0]})", "capacities[1] is 0, not above 0"},
      {"CurrencyData", R"({"Currencies":[{"count":0,"type":1}]})", "Currencies[0] has the type 1"},
  };
  for (const auto& [type, text, expected] : cases) {
    // The difference counts strings, not rows. With three strings per row the names are Bad0,
    // Bad3, Bad6 and Bad9, so the two RollBrain rows get separate files.
    const std::string name = "Bad" + std::to_string(&type - &cases[0][0]);
    fs::create_directories(content / "assets" / type);
    std::ofstream(content / "assets" / type / (name + ".json")) << text;
    EXPECT_EQ(engine->resources().Find(name), nullptr);
    EXPECT_EQ(engine->resources().Load<engine::DataAsset>(name), nullptr) << text;
    // A null result alone could also mean that the asset was not found. The path and reason in the
    // log show that the file was read and refused.
    EXPECT_TRUE(logs->Contains((content / "assets" / type / (name + ".json")).string() + ": " + expected))
        << logs->entries.back().message;
  }
}

TEST_F(SavedFileSafetyTest, AFailedSaveIsRecordedUntilTheFileIsWritten) {
  // A regular file takes the directory's name, so the directory cannot be created and the save has
  // to fail.
  std::ofstream(dir.path() / "SO_Data") << "a file where the directory should be";
  RollBrain* roll = Roll();
  EXPECT_FALSE(roll->Save());
  // Stops the test when no failure is recorded, because the next line reads the first entry of the
  // list.
  ASSERT_FALSE(engine->saves().AllSaved());
  EXPECT_NE(engine->saves().Failures()[0].find("RollBrain.json"), std::string::npos);
  // With the obstacle gone, the next successful save of the same asset has to clear its recorded
  // failure.
  fs::remove(dir.path() / "SO_Data");
  EXPECT_TRUE(roll->Save());
  EXPECT_TRUE(engine->saves().AllSaved());
}

// Scene wiring written with the load operation's earlier, misspelt name still loads the file.
TEST_F(SavedFileSafetyTest, TheLoadOperationAnswersToItsEarlierNameToo) {
  WriteFile("RollBrain", R"({"level":2})");
  RollBrain* roll = Roll();
  const auto registry = game::MakeTypeRegistry();
  for (const char* name : {"LoadOverwrite", "LoadOwerwrite"}) {
    // Reset for each name, otherwise the 2 loaded under the first name would let the second pass
    // without loading anything.
    roll->level = 0;
    const engine::OperationInfo* op = registry->FindOperation(*roll, name);
    ASSERT_NE(op, nullptr) << name;
    op->call(*roll, engine::WiredValue{});
    // Level 2 is the last index of the three authored forces, so it loads without being clamped.
    EXPECT_EQ(roll->level, 2) << name;
  }
}

}  // namespace
