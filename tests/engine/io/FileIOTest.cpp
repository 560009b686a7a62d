// Saved files as an attacker and a careless user would try them: two writers at once, links
// planted at the file and at the temporary name, pipes, oversized files, stray temporaries
// of killed writes, unreadable files kept aside, and the one-program lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/io/DataDirectoryLock.h"
#include "engine/io/FileAside.h"
#include "engine/io/FileIO.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveStatus.h"

namespace fs = std::filesystem;
using namespace engine::fileio;

namespace {

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::string Read(const fs::path& p) { return ReadText(p).value_or("<none>"); }

TEST(FileIO, TwoWritersNeverMixTheirFilesAndAReaderOnlySeesWholeOnes) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "RollBrain.json";
  // The two texts differ in length as well as in letter, so a half-written file, or the 200 bytes
  // laid over the start of the 3000, equals neither.
  const std::string texts[2] = {std::string(3000, 'a'), std::string(200, 'b')};
  ASSERT_TRUE(WriteTextAtomic(file, texts[0]));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    // The child leaves through _exit, which skips the destructors and exit handlers it inherited,
    // among them the one of `dir`, still in use by the parent and the other writer. A failed write
    // reaches the parent as exit status 1.
    if (writers[w] == 0) {
      for (int i = 0; i < 150; ++i)
        if (!WriteTextAtomic(file, texts[w])) _exit(1);
      _exit(0);
    }
  }
  int torn = 0, reads = 0;
  // Each round reads once and then looks for finished children without waiting, so reads keep
  // falling between the writes until both writers are gone.
  for (int running = 2; running > 0;) {
    std::string seen = Read(file);
    ++reads;
    if (seen != texts[0] && seen != texts[1]) ++torn;
    for (pid_t& w : writers) {
      int status = 0;
      // waitpid with WNOHANG returns 0 while the child still runs. A reaped pid is set to 0, and
      // the w > 0 test then keeps it from being passed again, where 0 would mean a whole process
      // group.
      if (w > 0 && waitpid(w, &status, WNOHANG) == w) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        w = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  std::set<std::string> left;
  for (auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
  // Comparing the whole listing catches a leftover under whatever name the temporary files have.
  EXPECT_EQ(left, std::set<std::string>{"RollBrain.json"}) << "temporary files were left behind";
}

// A throwaway directory's file is written over where it stands, longer or shorter than
// before; what is not a plain file of its own there still gets replaced, never written through.
TEST(FileIO, AThrowawayWriteGoesInPlaceOnlyIntoAPlainFileOfItsOwn) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "RollBrain.json";
  struct stat before {};
  ASSERT_TRUE(WriteTextAtomic(file, std::string(3000, 'a'), nullptr, Flush::Throwaway));
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  // From 3000 bytes the file goes to 20, to 5000 and to none. Without a truncation the first step
  // would leave 2980 old letters behind the new text.
  for (const std::string& text : {std::string(20, 'b'), std::string(5000, 'c'), std::string()}) {
    ASSERT_TRUE(WriteTextAtomic(file, text, nullptr, Flush::Throwaway));
    EXPECT_EQ(Read(file), text);
  }
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // A replacement by rename would bring another inode; the same number shows that the first file
  // itself was rewritten three times.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written in place";

  const fs::path outside = dir.path() / "outside.txt";
  Write(outside, "precious");
  fs::create_directories(dir.path() / "data");
  const fs::path hardLinked = dir.path() / "data" / "Hard.json", symLinked = dir.path() / "data" / "Sym.json";
  // A hard link is a regular file to stat and shares its inode with outside.txt. Only the link
  // count of 2 tells it apart from a file of the directory's own, so a check for symbolic links
  // alone would not notice it.
  fs::create_hard_link(outside, hardLinked);
  fs::create_symlink(outside, symLinked);
  for (const fs::path& p : {hardLinked, symLinked}) {
    SCOPED_TRACE(p.filename().string());
    ASSERT_TRUE(WriteTextAtomic(p, "new", nullptr, Flush::Throwaway));
    EXPECT_EQ(Read(p), "new");
    EXPECT_FALSE(fs::is_symlink(p));
  }
  EXPECT_EQ(Read(outside), "precious");
}

TEST(FileIO, LinksPlantedAtTheFileOrTheOldTemporaryNameNeverLeadAWriteOutside) {
  testing_support::TempDir dir;
  const fs::path outside = dir.path() / "outside.txt";
  Write(outside, "precious");
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  // This is a fixed temporary name, easy to foresee. A writer that opened it and followed the link
  // would write into outside.txt.
  fs::create_symlink(outside, data / "RollBrain.json.tmp");
  fs::create_symlink(outside, data / "RollBrain.json");

  // Refuse makes a link a status of its own, distinct from a missing file, although the target
  // exists and could be read.
  ReadResult read = ReadFile(data / "RollBrain.json", kSavedFileLimit, Links::Refuse);
  EXPECT_EQ(read.status, ReadStatus::Link);
  EXPECT_NE(read.error.find("symbolic link"), std::string::npos) << read.error;

  // Unlike the read, the write succeeds: the link itself gives way to a regular file and its
  // target keeps its text.
  ASSERT_TRUE(WriteTextAtomic(data / "RollBrain.json", R"({"level":1})"));
  EXPECT_EQ(Read(outside), "precious");
  EXPECT_FALSE(fs::is_symlink(data / "RollBrain.json"));
  EXPECT_EQ(Read(data / "RollBrain.json"), R"({"level":1})");
}

TEST(FileIO, ReadsRefuseWhatIsNotASmallRegularFile) {
  testing_support::TempDir dir;
  const fs::path pipe = dir.path() / "pipe.json";
  // No process opens the pipe for writing, so an ordinary blocking open for reading would wait for
  // ever.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const fs::path big = dir.path() / "big.json";
  // The limit is inclusive: one byte more is TooLarge, while fits.json with exactly
  // kSavedFileLimit bytes is Ok.
  Write(big, std::string(kSavedFileLimit + 1, ' '));
  Write(dir.path() / "fits.json", std::string(kSavedFileLimit, ' '));
  struct Case {
    fs::path path;
    ReadStatus status;
  } cases[] = {
      {dir.path() / "missing.json", ReadStatus::Missing},
      {dir.path() / "no/such/dir.json", ReadStatus::Missing},
      {dir.path(), ReadStatus::NotRegular},
      {pipe, ReadStatus::NotRegular},  // and it does not hang
      {big, ReadStatus::TooLarge},
      {dir.path() / "fits.json", ReadStatus::Ok},
  };
  for (const Case& c : cases) {
    ReadResult r = ReadFile(c.path, kSavedFileLimit, Links::Refuse);
    EXPECT_EQ(r.status, c.status) << c.path << ": " << r.error;
    if (!r.ok()) {
      EXPECT_NE(r.error.find(c.path.string()), std::string::npos) << r.error;
    }
  }
}

TEST(FileIO, StrayTemporariesOfKilledWritesAreRemovedAndNothingElse) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "SO_Data");
  const fs::path outside = dir.path() / "outside.txt";
  Write(outside, "precious");
  // Two shapes count as temporaries: the bare .tmp after .json or .txt, and .tmp- followed by a
  // number and sixteen hexadecimal digits.
  const std::vector<fs::path> strays = {
      dir.path() / "prefs.json.tmp-123-0123456789abcdef",
      dir.path() / "SO_Data" / "RollBrain.json.tmp-9-fedcba9876543210",
      dir.path() / "SO_Data" / "ContainerBrain.json.tmp",
      dir.path() / "score.txt.tmp",
  };
  // Near misses that must stay: notes.tmp has no saved file's extension before .tmp, and xyz is
  // not a sixteen-digit hexadecimal ending.
  const std::vector<fs::path> kept = {
      dir.path() / "prefs.json",
      dir.path() / "SO_Data" / "RollBrain.json",
      dir.path() / "notes.tmp",
      dir.path() / "SO_Data" / "a.json.tmp-12-xyz",
      outside,
  };
  for (const fs::path& p : strays) Write(p, "x");
  // The list includes outside.txt, so its "precious" becomes "x" here, which is the text the last
  // check expects.
  for (const fs::path& p : kept) Write(p, "x");
  fs::create_symlink(outside, dir.path() / "SO_Data" / "Land.json.tmp-1-0000000000000000");

  EXPECT_EQ(RemoveStrayTemporaries(dir.path(), std::chrono::system_clock::now() - std::chrono::hours(1)), 0)
      << "files newer than the start of the run are not stray";
  // With the cutoff a second ahead every file is old enough, and only the name decides: the four
  // strays and the planted link make 5.
  EXPECT_EQ(RemoveStrayTemporaries(dir.path(), std::chrono::system_clock::now() + std::chrono::seconds(1)), 5);
  for (const fs::path& p : strays) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_EQ(Read(outside), "x");  // the link went, its target stayed
}

TEST(FileIO, UnreadFilesAreMovedAsideAndOnlyTheNewestFiveKept) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "RollBrain.json";
  std::vector<fs::path> moved;
  // Seven copies with five kept means that the first two, 0 and 1, must be gone at the end.
  for (int i = 0; i < 7; ++i) {
    Write(file, "broken " + std::to_string(i));
    std::string error;
    auto kept = MoveAside(file, kCorruptCopiesKept, error);
    ASSERT_TRUE(kept) << error;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(kept->filename().string().rfind("RollBrain.json.corrupt-", 0), 0u) << *kept;
    EXPECT_FALSE(fs::exists(file));
    moved.push_back(*kept);
  }
  for (int i = 0; i < 7; ++i) {
    if (i < 2)
      EXPECT_FALSE(fs::exists(moved[i])) << "copy " << i << " should have been dropped";
    else
      EXPECT_EQ(Read(moved[i]), "broken " + std::to_string(i));
  }
}

TEST(FileIO, ACopyWhoseNameSortsLaterNeitherBlocksNorOutlivesNewerOnes) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "CurrencyData.json";
  // Planted, or made under a clock set far ahead; moved aside before anything else here.
  const fs::path later = dir.path() / "CurrencyData.json.corrupt-99999999-999999-999";
  Write(later, "from the future");
  usleep(30000);  // past the file clock's tick, so the change times differ
  // The limit is 2. After the first round the planted copy and one new copy fill it; the second
  // round makes three, and one has to go. Pruning by name would drop the first new copy and keep
  // the planted one, whose nines sort last.
  for (int i = 0; i < 2; ++i) {
    Write(file, "broken");
    std::string error;
    auto kept = MoveAside(file, 2, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(Read(*kept), "broken");
  }
  EXPECT_FALSE(fs::exists(later)) << "the copy moved aside longest ago goes first, whatever its name";
}

TEST(DataDirectoryLock, OneHolderAtATimeAndTheOtherLearnsItsPid) {
  testing_support::TempDir dir;
  // Neither "new" nor "data" exists yet, so taking the lock has to create both levels.
  const fs::path data = dir.path() / "new" / "data";
  {
    engine::DataDirectoryLock first(data);
    ASSERT_EQ(first.state(), engine::DataDirectoryLock::State::Held) << first.error();
    engine::DataDirectoryLock second(data);  // a second open file: refused like another program
    EXPECT_EQ(second.state(), engine::DataDirectoryLock::State::Busy);
    EXPECT_EQ(second.holderPid(), getpid());
  }
  // The block above has destroyed both locks, so the directory is free again within the same
  // process.
  engine::DataDirectoryLock again(data);
  EXPECT_EQ(again.state(), engine::DataDirectoryLock::State::Held);

  Write(dir.path() / "file", "x");
  engine::DataDirectoryLock onFile(dir.path() / "file");
  // A path that cannot be a directory is Unavailable, not Busy: there is no other holder to wait
  // for or to name.
  EXPECT_EQ(onFile.state(), engine::DataDirectoryLock::State::Unavailable);
  EXPECT_NE(onFile.error().find((dir.path() / "file").string()), std::string::npos) << onFile.error();
}

TEST(Prefs, ALinkedStoreIsIgnoredWithAWarningAndReplacedByARegularFile) {
  testing_support::TempDir dir;
  const fs::path outside = dir.path() / "outside.json";
  Write(outside, R"({"Player_Level":7})");
  fs::create_directories(dir.path() / "data");
  fs::create_symlink(outside, dir.path() / "data" / engine::Prefs::kFileName);
  auto logs = std::make_shared<engine::CaptureSink>();
  engine::Log log;
  log.AddSink(logs);
  engine::SaveStatus saves;
  engine::Prefs prefs(dir.path() / "data" / engine::Prefs::kFileName,
                      [&log](const std::string& m) { log.Warning(m); }, &saves);
  // The linked file says 7; getting the fallback 1 shows that its content was not used.
  EXPECT_EQ(prefs.GetInt("Player_Level", 1), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "symbolic link"), 1);
  // No engine frame is involved here: Prefs used on its own has written by the time SetInt
  // returns, as the checks below rely on.
  prefs.SetInt("Player_Level", 2);
  EXPECT_TRUE(saves.AllSaved());
  EXPECT_EQ(Read(outside), R"({"Player_Level":7})");
  EXPECT_FALSE(fs::is_symlink(dir.path() / "data" / engine::Prefs::kFileName));
}

// The engine writes the preferences once at the end of a frame, with every change of the
// frame in it, and what changed after the last frame when it shuts down; a key set to the
// value it holds is no change.
TEST(Prefs, AnEngineWritesAFramesChangesAtItsEndAndTheRestAtShutdown) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / engine::Prefs::kFileName;
  {
    engine::Engine e{engine::EngineConfig{.dataDirectory = dir.path(), .seed = 1, .consoleLog = false}};
    e.prefs().SetInt("Player_Level", 2);
    e.prefs().SetInt("Level_Tenths", 5);
    EXPECT_FALSE(fs::exists(file)) << "written before the frame ended";
    e.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(Read(file), R"({"Level_Tenths":5,"Player_Level":2})");
    // With the file gone, a needless write in the next frame would show by bringing it back.
    fs::remove(file);
    e.prefs().SetInt("Player_Level", 2);  // what it holds: nothing to write
    e.RunFrame(1.0f / 30.0f);
    EXPECT_FALSE(fs::exists(file));
    // No frame follows this change, so only the engine's destruction at the end of the block can
    // write it.
    e.prefs().SetInt("Player_Level", 3);
  }
  EXPECT_EQ(Read(file), R"({"Level_Tenths":5,"Player_Level":3})");
}

TEST(SaveStatus, AFileCountsAsUnsavedUntilItsNextWriteSucceeds) {
  testing_support::TempDir dir;
  // A regular file stands where the parent directory belongs, so nothing can be created beneath
  // it, whatever user runs the test.
  Write(dir.path() / "blocker", "a file where the directory should be");
  engine::Log log;
  engine::SaveStatus saves;
  engine::Prefs prefs(dir.path() / "blocker" / engine::Prefs::kFileName,
                      [&log](const std::string& m) { log.Warning(m); }, &saves);
  prefs.SetInt("Player_Level", 2);
  ASSERT_FALSE(saves.AllSaved());
  ASSERT_EQ(saves.Failures().size(), 1u);
  EXPECT_NE(saves.Failures()[0].find("blocker/prefs.json: cannot "), std::string::npos) << saves.Failures()[0];
  // The way is clear now, and the next SetInt must create the directory and clear the earlier
  // failure by succeeding.
  fs::remove(dir.path() / "blocker");
  prefs.SetInt("Player_Level", 3);
  EXPECT_TRUE(saves.AllSaved());
}

}  // namespace
