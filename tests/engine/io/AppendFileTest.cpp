#include "engine/io/AppendFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/FileIO.h"
#include "EngineFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(AppendFile, MakesItsFolderOnTheFirstLineAndKeepsEarlierRuns) {
  testing_support::TempDir dir;
  const fs::path path = dir.path() / "records" / "run.ndjson";
  {
    engine::AppendFile file(path);
    EXPECT_FALSE(fs::exists(path.parent_path())) << "nothing is made before a line";
    ASSERT_TRUE(file.AppendLine("one"));
    EXPECT_EQ(engine::fileio::ReadText(path), "one\n") << "each line is written at once";
    ASSERT_TRUE(file.AppendLine("two"));
  }
  engine::AppendFile again(path);
  ASSERT_TRUE(again.AppendLine("three"));
  EXPECT_EQ(engine::fileio::ReadText(path), "one\ntwo\nthree\n");
}

TEST(AppendFile, RefusesALinkInTheFilesPlace) {
  testing_support::TempDir dir;
  const fs::path elsewhere = dir.path() / "elsewhere.txt";
  std::ofstream(elsewhere) << "kept\n";
  fs::create_symlink(elsewhere, dir.path() / "run.ndjson");
  engine::AppendFile file(dir.path() / "run.ndjson");
  std::string error;
  EXPECT_FALSE(file.AppendLine("line", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  EXPECT_EQ(engine::fileio::ReadText(elsewhere), "kept\n");
}

}  // namespace
