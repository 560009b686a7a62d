// Local data files: one value as compact JSON in "<data directory>/<name>.txt".
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/FileIO.h"
#include "game/persistence/LocalDataLoader.h"
#include "game/persistence/LocalDataSaver.h"
#include "EngineFixture.h"

namespace {

// Saves values through a saver, reads them back through a loader and compares both the objects and
// the exact file text. The order of the VisitFields calls gives the order of keys in the file, and
// the defaulted comparison lets a loaded value be checked as a whole. The two components share no
// object in these tests, only the files in the test directory, so a load sees just what a save
// wrote.
struct Score {
  int32_t best = 0;
  std::string player;
  std::vector<float> times;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("best", best);
    v.Field("player", player);
    v.Field("times", times);
  }
  bool operator==(const Score&) const = default;
};

class LocalDataTest : public testing_support::EngineTest {
 protected:
  std::string Text(const std::string& name) const {
    return engine::fileio::ReadText(dir.path() / (name + ".txt")).value_or("<none>");
  }
  QLocalDataManager::LocalDataSaver saver;
  QLocalDataManager::LocalDataLoader loader;
};

TEST_F(LocalDataTest, SavedValuesLoadBackEqual) {
  Score s{42, "Ada", {1.5f, 0.1f}};
  ASSERT_TRUE(saver.SaveData(s, "score"));
  EXPECT_EQ(Text("score"), R"({"best":42,"player":"Ada","times":[1.5,0.1]})");
  EXPECT_EQ(loader.LoadData<Score>("score"), s);

  // Differs from the saved score in each field, so equality afterwards shows that all three were
  // replaced.
  Score over{1, "Bob", {}};
  EXPECT_TRUE(loader.LoadDataOwerwrite("score", over));
  EXPECT_EQ(over, s);

  std::vector<int32_t> levels{3, 1, 2};
  ASSERT_TRUE(saver.SaveData(levels, "levels"));
  EXPECT_EQ(loader.LoadData<std::vector<int32_t>>("levels"), levels);
}

TEST_F(LocalDataTest, AMissingOrMalformedFileReadsAsAbsent) {
  Score kept{7, "Kim", {2}};
  EXPECT_EQ(loader.LoadData<Score>("never"), std::nullopt);
  EXPECT_FALSE(loader.LoadDataOwerwrite("never", kept));
  EXPECT_EQ(loader.ReadDataFromPath(dir.path() / "never.txt"), std::nullopt);

  // The text ends after a complete best of 9, so a kept score still at 7 shows that nothing is
  // applied from a partly read file.
  std::ofstream(dir.path() / "broken.txt") << R"({"best":9,"player":)";
  EXPECT_EQ(loader.LoadData<Score>("broken"), std::nullopt);
  EXPECT_FALSE(loader.LoadDataOwerwrite("broken", kept));
  EXPECT_EQ(kept, (Score{7, "Kim", {2}}));
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "broken.txt"), 2);
}

TEST_F(LocalDataTest, SavingAgainReplacesTheWholeText) {
  // Longer than the second text on purpose: a write that did not shorten the file would leave the
  // old tail behind.
  ASSERT_TRUE(saver.SaveData(Score{1, "a long name for a long file", {1, 2, 3, 4}}, "slot"));
  ASSERT_TRUE(saver.SaveData(Score{2, "b", {}}, "slot"));
  EXPECT_EQ(Text("slot"), R"({"best":2,"player":"b","times":[]})");
}

TEST_F(LocalDataTest, NamesWithADirectoryPartWriteNothing) {
  for (const char* name : {"../outside", "missing/score", "a\\b", ".."}) {
    EXPECT_FALSE(saver.SaveData(Score{1, "x", {}}, name)) << name;
    EXPECT_EQ(loader.LoadData<Score>(name), std::nullopt) << name;
  }
  // Four names, each refused once by the save and once by the load, give 8.
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "is not a plain file name"), 8);
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "outside.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

}  // namespace
