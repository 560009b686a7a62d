/*
 * Checks a file that grows by whole lines: it is opened on the first append, each line can be read
 * back at once, and a later object on the same path continues it. Given a root folder as well, it
 * refuses linked folders below the root and replaces a hard-linked file instead of writing to it.
 * Given limits too, it moves full files to numbered names and drops the oldest. Each test works in
 * its own temporary folder and reads the results back from disk.
 */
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
    // The inner scope ends the first object before the second opens the same path, as two runs of
    // a program would.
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
  // The unnamed stream closes at the end of the statement, so the text is on disk before the link
  // is made.
  std::ofstream(elsewhere) << "kept\n";
  fs::create_symlink(elsewhere, dir.path() / "run.ndjson");
  engine::AppendFile file(dir.path() / "run.ndjson");
  std::string error;
  EXPECT_FALSE(file.AppendLine("line", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  EXPECT_EQ(engine::fileio::ReadText(elsewhere), "kept\n");
}

}  // namespace

namespace {

TEST(AppendFile, InsideTheDataDirectoryNoLinkIsFollowedNorAHardLinkWrittenThrough) {
  testing_support::TempDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path outside = dir.path() / "outside";
  fs::create_directories(data);
  fs::create_directories(outside);
  std::ofstream(outside / "first.ndjson") << "theirs\n";

  // The records' folder a link to a folder outside: refused, nothing written there.
  fs::create_directory_symlink(outside, data / "analytics");
  {
    engine::AppendFile file(data / "analytics" / "first.ndjson", data);
    std::string error;
    EXPECT_FALSE(file.AppendLine("line", &error));
    // The message names the linked folder, not just the file.
    EXPECT_NE(error.find("analytics"), std::string::npos) << error;
  }
  EXPECT_EQ(engine::fileio::ReadText(outside / "first.ndjson"), "theirs\n");

  // The file a hard link to one outside: a fresh file takes its place.
  fs::remove(data / "analytics");
  fs::create_directories(data / "analytics");
  // Both names now share one file, so a plain append here would also change the one outside.
  fs::create_hard_link(outside / "first.ndjson", data / "analytics" / "first.ndjson");
  {
    engine::AppendFile file(data / "analytics" / "first.ndjson", data);
    ASSERT_TRUE(file.AppendLine("ours"));
  }
  EXPECT_EQ(engine::fileio::ReadText(outside / "first.ndjson"), "theirs\n");
  // The fresh file starts empty; the old text is not carried over.
  EXPECT_EQ(engine::fileio::ReadText(data / "analytics" / "first.ndjson"), "ours\n");
}

TEST(AppendFile, RotatesAtItsLimitAndKeepsTheLastFew) {
  testing_support::TempDir dir;
  const fs::path path = dir.path() / "run.ndjson";
  {
    // Each line takes 5 bytes with its newline, so two fill the limit of 10 exactly and the third
    // starts a new file. Seven lines make four files; with two old ones kept, aaaa and bbbb are
    // dropped.
    engine::AppendFile file(path, dir.path(), {10, 2});
    for (const char* line : {"aaaa", "bbbb", "cccc", "dddd", "eeee", "ffff", "gggg"}) ASSERT_TRUE(file.AppendLine(line));
  }
  EXPECT_EQ(engine::fileio::ReadText(path), "gggg\n");
  EXPECT_EQ(engine::fileio::ReadText(dir.path() / "run.ndjson.1"), "eeee\nffff\n");
  EXPECT_EQ(engine::fileio::ReadText(dir.path() / "run.ndjson.2"), "cccc\ndddd\n");
  EXPECT_FALSE(fs::exists(dir.path() / "run.ndjson.3"));
  // A later run goes on where the file stands, and rotates it at the same size.
  engine::AppendFile again(path, dir.path(), {10, 2});
  // The 5 bytes of gggg already there count: hhhh brings the file to 10, and iiii rotates it.
  ASSERT_TRUE(again.AppendLine("hhhh"));
  ASSERT_TRUE(again.AppendLine("iiii"));
  EXPECT_EQ(engine::fileio::ReadText(path), "iiii\n");
  EXPECT_EQ(engine::fileio::ReadText(dir.path() / "run.ndjson.1"), "gggg\nhhhh\n");
}

}  // namespace
