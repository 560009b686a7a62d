// The content folder's watch on the kernel's file notification: files written in place or
// renamed over the old one (as editors save), in folders old and new, each reported once.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/platform/FileWatcher.h"

namespace {

namespace fs = std::filesystem;

class FileWatcherTest : public ::testing::Test {
 protected:
  FileWatcherTest() {
    fs::create_directories(dir.path() / "scenes");
    Write("scenes/Old.json", "{}");
    std::string error;
    watcher = engine::FileWatcher::Open(dir.path(), error);
    EXPECT_NE(watcher, nullptr) << error;
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir.path() / relative) << text; }
  fs::path At(const std::string& relative) const { return dir.path() / relative; }

  testing_support::TempDir dir;
  std::unique_ptr<engine::FileWatcher> watcher;
};

TEST_F(FileWatcherTest, ReportsFilesWrittenInPlaceOrRenamedOverTheOldOneOnce) {
  ASSERT_NE(watcher, nullptr);
  EXPECT_TRUE(watcher->TakeWritten().empty()) << "files there before the watch are not news";
  Write("scenes/Old.json", "{\"a\": 1}");
  Write("scenes/Old.json", "{\"a\": 2}");
  EXPECT_EQ(watcher->TakeWritten(), std::vector<fs::path>{At("scenes/Old.json")});

  // An editor's save: the new text in a file of its own, renamed over the old file.
  Write("scenes/.Old.json.tmp", "{\"a\": 3}");
  fs::rename(At("scenes/.Old.json.tmp"), At("scenes/Old.json"));
  EXPECT_EQ(watcher->TakeWritten(), (std::vector<fs::path>{At("scenes/.Old.json.tmp"), At("scenes/Old.json")}));
  // Saved again the same way, the replaced file is still watched, through its folder.
  Write("scenes/.Old.json.tmp", "{\"a\": 4}");
  fs::rename(At("scenes/.Old.json.tmp"), At("scenes/Old.json"));
  EXPECT_EQ(watcher->TakeWritten().back(), At("scenes/Old.json"));

  fs::remove(At("scenes/Old.json"));
  EXPECT_TRUE(watcher->TakeWritten().empty()) << "a removed file is not a written one";
  EXPECT_EQ(watcher->trouble(), "");
}

TEST_F(FileWatcherTest, WatchesFoldersMadeAfterItStarted) {
  ASSERT_NE(watcher, nullptr);
  fs::create_directories(At("assets/RollBrain"));
  Write("assets/RollBrain/RollBrain.json", "{}");  // may land before the new folder's watch
  watcher->TakeWritten();
  Write("assets/RollBrain/RollBrain.json", "{\"level\": 1}");
  EXPECT_EQ(watcher->TakeWritten(), std::vector<fs::path>{At("assets/RollBrain/RollBrain.json")});
  // A folder moved in whole, with its files.
  const fs::path outside = dir.path().parent_path() / (dir.path().filename().string() + "-templates");
  fs::create_directories(outside);
  std::ofstream(outside / "Dock.json") << "{}";
  fs::rename(outside, At("templates"));
  EXPECT_EQ(watcher->TakeWritten(), std::vector<fs::path>{At("templates/Dock.json")});
  Write("templates/Dock.json", "{\"tag\": \"Dock\"}");
  EXPECT_EQ(watcher->TakeWritten(), std::vector<fs::path>{At("templates/Dock.json")});
}

TEST(FileWatcherOpen, ARootGivenAsALinkIsWatchedThroughIt) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "data/scenes");
  fs::create_directory_symlink(dir.path() / "data", dir.path() / "link");
  std::string error;
  auto watcher = engine::FileWatcher::Open(dir.path() / "link", error);
  ASSERT_NE(watcher, nullptr) << error;
  std::ofstream(dir.path() / "data/scenes/Base.json") << "{}";
  std::ofstream(dir.path() / "data/bots.json") << "{}";  // in the root itself
  EXPECT_EQ(watcher->TakeWritten(),
            (std::vector<fs::path>{dir.path() / "link/scenes/Base.json", dir.path() / "link/bots.json"}));
}

TEST(FileWatcherOpen, AFolderThatIsNotThereIsAnError) {
  std::string error;
  EXPECT_EQ(engine::FileWatcher::Open("/nonexistent/content", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/content"), std::string::npos) << error;
}

}  // namespace
