// A save of several files as one step, the lock that keeps a second program out, links and
// hard links inside the data directory, and damaged preferences kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/io/DataDirectoryLock.h"
#include "engine/io/FileIO.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SaveTransaction.h"

namespace fs = std::filesystem;
using engine::SaveTransaction;

namespace {

// Follows a save of several files through its life: Add collects paths and texts, Commit writes
// them together, and RollForward finishes what a journal left in the directory describes. The
// SaveStatus handed to a transaction outlives it and carries what transactions share: the flush
// mode, the guard and the list of unsaved files. The remaining tests take up the lock file,
// damaged preferences and the log's early warnings. Files are planted with a plain stream and
// checked on disk, so the outcome does not rest on the returned state alone.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::string Read(const fs::path& p) { return engine::fileio::ReadText(p).value_or("<none>"); }

// Matches the prefix name + ".corrupt-", since the rest of a copy's name varies. Directory
// iteration has no set order, so taking element 0 is meaningful only where a single copy is
// expected.
std::vector<fs::path> CorruptCopies(const fs::path& dir, const std::string& name) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) out.push_back(e.path());
  return out;
}

TEST(SaveTransaction, AJournalLeftByAKillIsCompletedBeforeAnythingIsRead) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "SO_Data");
  Write(dir.path() / "SO_Data" / "CurrencyData.json", "old gold");
  Write(dir.path() / "SO_Data" / "Land1.json", "old plot");
  // What a kill right after the journal's rename leaves: the journal, and the old files.
  ASSERT_TRUE(engine::fileio::WriteTextBeneath(
      dir.path(), SaveTransaction::kJournalName,
      R"({"files":[{"path":"SO_Data/CurrencyData.json","text":"new gold"},{"path":"SO_Data/Land1.json","text":"new plot"}]})"));
  std::string message;
  EXPECT_EQ(SaveTransaction::RollForward(dir.path(), message), SaveTransaction::Recovery::Completed) << message;
  // Both files must hold the new text. One new and one old would be the mixed state that the
  // journal exists to prevent.
  EXPECT_EQ(Read(dir.path() / "SO_Data" / "CurrencyData.json"), "new gold");
  EXPECT_EQ(Read(dir.path() / "SO_Data" / "Land1.json"), "new plot");
  EXPECT_FALSE(fs::exists(dir.path() / SaveTransaction::kJournalName));
  // The journal went with the first call, so a second finds nothing to do; calling RollForward
  // again is harmless.
  EXPECT_EQ(SaveTransaction::RollForward(dir.path(), message), SaveTransaction::Recovery::Nothing);
}

TEST(SaveTransaction, AJournalThatIsNotOneIsKeptAsideAndNeverWritesOutside) {
  // Four ways to be no journal: a path climbing out with "..", an absolute path, JSON cut short,
  // and valid JSON whose top level is an array instead of an object.
  for (const char* journal : {R"({"files":[{"path":"../outside.json","text":"x"}]})",
                              R"({"files":[{"path":"/tmp/outside.json","text":"x"}]})", "{\"files\":[", "[]"}) {
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "data");
    // The data directory lies one level down, so "../outside.json" would land in dir, where the
    // test can look for it.
    Write(dir.path() / "data" / SaveTransaction::kJournalName, journal);
    std::string message;
    // Completed is also the answer when the journal was only set aside, so it does not prove that
    // files were written.
    EXPECT_EQ(SaveTransaction::RollForward(dir.path() / "data", message), SaveTransaction::Recovery::Completed)
        << journal;
    EXPECT_FALSE(fs::exists(dir.path() / "outside.json")) << journal;
    EXPECT_EQ(CorruptCopies(dir.path() / "data", SaveTransaction::kJournalName).size(), 1u) << journal;
  }
}

// A throwaway directory (the balance report's runs) is written without a journal, with the
// same files and the same refusals.
TEST(SaveTransaction, ASaveOfSeveralFilesLeavesNoJournalAndRecordsEachFile) {
  for (engine::fileio::Flush flush : {engine::fileio::Flush::ToDisk, engine::fileio::Flush::Throwaway}) {
    SCOPED_TRACE(flush == engine::fileio::Flush::ToDisk ? "kept" : "throwaway");
    testing_support::TempDir dir;
    engine::SaveStatus status;
    // The flush mode belongs to the status, and the transactions take it from there; it is set
    // before the first Commit.
    status.SetFlush(flush);
    SaveTransaction save(dir.path(), &status);
    // SO_Data does not exist yet, so Commit has to create the folder on the way.
    save.Add("SO_Data/CurrencyData.json", "gold");
    save.Add("SO_Data/Land1.json", "plot");
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(Read(dir.path() / "SO_Data" / "Land1.json"), "plot");
    EXPECT_FALSE(fs::exists(dir.path() / SaveTransaction::kJournalName));
    EXPECT_TRUE(status.AllSaved());

    // A folder on the way replaced by a link out of the directory: refused, nothing written
    // outside, and both files of the save named as unsaved.
    fs::create_directories(dir.path() / "outside");
    fs::remove_all(dir.path() / "SO_Data");
    // The file names stay ordinary and only a folder in the middle is a link. Checking the last
    // part of the path alone would let both files through to "outside".
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "SO_Data");
    SaveTransaction again(dir.path(), &status);
    again.Add("SO_Data/CurrencyData.json", "gold 2");
    again.Add("SO_Data/Land1.json", "plot 2");
    EXPECT_FALSE(again.Commit());
    EXPECT_TRUE(fs::is_empty(dir.path() / "outside"));
    // Both files were saved a moment ago, yet they count as unsaved again, because their newest
    // texts did not reach the disk.
    EXPECT_EQ(status.Failures().size(), 2u);
  }
}

TEST(SaveTransaction, OnceTheGuardFailsNothingMoreIsWritten) {
  testing_support::TempDir dir;
  engine::SaveStatus status;
  bool ours = true;
  // The guard captures `ours` by reference, so the test can change its answer between commits. It
  // fills in the reason every time, though only a false result makes it count.
  status.SetGuard([&](std::string& why) {
    why = "the lock was replaced";
    return ours;
  });
  SaveTransaction first(dir.path(), &status);
  first.Add("a.json", "1");
  ASSERT_TRUE(first.Commit());
  ours = false;
  SaveTransaction second(dir.path(), &status);
  second.Add("a.json", "2");
  EXPECT_FALSE(second.Commit());
  ours = true;  // a lock that comes back does not make the directory ours again
  // Each transaction is new, but the status is the same one, and it remembers that the guard has
  // failed. The third commit is therefore refused although the guard would now say yes.
  SaveTransaction third(dir.path(), &status);
  third.Add("a.json", "3");
  EXPECT_FALSE(third.Commit());
  EXPECT_EQ(Read(dir.path() / "a.json"), "1");
  // The guard's own words are kept as the reason, for whoever reports why saving ended.
  EXPECT_EQ(status.Stopped(), "the lock was replaced");
}

TEST(DataDirectoryLock, ALockThatCannotBeTrustedIsRefusedAndALostOneIsNoticed) {
  testing_support::TempDir dir;
  const fs::path outside = dir.path() / "outside.txt";
  Write(outside, "keep me");
  // Each case plants something other than a plain file of the directory's own under the lock's
  // name, before the lock is first taken.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
  } cases[] = {
      {"a directory", [](const fs::path& lock) { fs::create_directories(lock); }},
      {"a symbolic link", [&](const fs::path& lock) { fs::create_symlink(outside, lock); }},
      {"a hard link", [&](const fs::path& lock) { fs::create_hard_link(outside, lock); }},
  };
  for (const Case& c : cases) {
    const fs::path data = dir.path() / c.what;
    fs::create_directories(data);
    c.plant(data / engine::DataDirectoryLock::kFileName);
    engine::DataDirectoryLock lock(data);
    EXPECT_EQ(lock.state(), engine::DataDirectoryLock::State::Unavailable) << c.what;
    EXPECT_FALSE(lock.error().empty()) << c.what;
  }
  // Two of the cases lead to this file, so its unchanged text shows that nothing was written
  // through either link.
  EXPECT_EQ(Read(outside), "keep me");

  for (bool replace : {false, true}) {
    const fs::path data = dir.path() / (replace ? "replaced" : "removed");
    engine::DataDirectoryLock lock(data);
    ASSERT_EQ(lock.state(), engine::DataDirectoryLock::State::Held) << lock.error();
    std::string why;
    EXPECT_TRUE(lock.StillHeld(why)) << why;
    // Removing the name does not end a lock on the open file: the holder keeps locking a file that
    // no path leads to, while another program could create and lock a new one. StillHeld therefore
    // has to look at the path again.
    fs::remove(data / engine::DataDirectoryLock::kFileName);
    // The new file is an ordinary one with a line of text, so only its identity tells it from the
    // locked file.
    if (replace) Write(data / engine::DataDirectoryLock::kFileName, "1\n");
    EXPECT_FALSE(lock.StillHeld(why));
    EXPECT_NE(why.find(replace ? "replaced" : "removed"), std::string::npos) << why;
  }
}

TEST(Prefs, AnUnreadableStoreIsKeptAsideAndAWrongTypedKeyFallsBackAlone) {
  // keptAside holds for a text that is no JSON object as a whole. `level` is what GetInt gives for
  // Player_Level, and 0 is its fallback when the call names none. The string "5" and 1e300, which
  // no int can hold, cost only their own key.
  struct Case {
    const char* text;
    bool keptAside;
    int level;
  } cases[] = {
      {R"({"Player_Level":5,"Land_Level_Level1Land1":1)", true, 0},  // cut short
      {R"({"Player_Level":5} trailing)", true, 0},
      {R"([5])", true, 0},
      {R"({"Player_Level":"5","Land_Level_Level1Land1":2})", false, 0},
      {R"({"Player_Level":1e300,"Land_Level_Level1Land1":2})", false, 0},
      {R"({"Player_Level":5,"Land_Level_Level1Land1":2})", false, 5},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / engine::Prefs::kFileName;
    Write(file, c.text);
    engine::Log log;
    engine::Prefs prefs(file, [&log](const std::string& m) { log.Warning(m); });
    EXPECT_EQ(prefs.GetInt("Player_Level"), c.level) << c.text;
    EXPECT_EQ(CorruptCopies(dir.path(), engine::Prefs::kFileName).size(), c.keptAside ? 1u : 0u) << c.text;
    if (c.keptAside) {
      prefs.SetInt("Other", 1);  // the new store never overwrites the kept copy
      EXPECT_EQ(Read(CorruptCopies(dir.path(), engine::Prefs::kFileName)[0]), c.text);
    } else {
      // The neighbour of a bad key keeps its 2, so one wrong value does not reset the rest of the
      // store.
      EXPECT_EQ(prefs.GetInt("Land_Level_Level1Land1"), 2) << c.text;
    }
  }
}

// A warning logged while there is no sink is held for the first one added; an info message is not.
// The second sink gets nothing from before its time, so the held warnings are handed over once.
TEST(Log, WarningsFromBeforeTheFirstSinkReachIt) {
  engine::Log log;
  log.Info("early info");
  log.Warning("early warning");
  auto sink = std::make_shared<engine::CaptureSink>();
  log.AddSink(sink);
  log.Warning("later");
  EXPECT_TRUE(sink->Contains("early warning"));
  EXPECT_FALSE(sink->Contains("early info"));
  EXPECT_TRUE(sink->Contains("later"));
  auto second = std::make_shared<engine::CaptureSink>();
  log.AddSink(second);
  EXPECT_FALSE(second->Contains("early warning"));
}

}  // namespace
