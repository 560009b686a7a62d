// The real program, run headless: the saved files it leaves on every orderly exit, the
// content folder it reads its scenes from, one program per data directory, and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>

#include "EngineFixture.h"
#include "ProgramRun.h"
#include "engine/data/Json.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

const fs::path kContent = RR_SOURCE_DIR "/data";

// Runs the program with `arguments`; its stderr goes to `log`. Returns the exit code.
int RunProgram(const std::string& arguments, const fs::path& log, const std::string& environment = "") {
  std::string command = environment + " " + Quoted(kProgram) + " --headless " + arguments + " > /dev/null 2> " + Quoted(log);
  return ExitCode(command);
}

// The names of the saved data assets that the base scene lists.
std::vector<std::string> SavedAssetNames() {
  engine::Json base;
  std::string error;
  EXPECT_TRUE(engine::json::Parse(Text(kContent / "scenes/Base.json"), base, error, true)) << error;
  std::vector<std::string> names;
  for (auto& object : base["objects"])
    for (auto& component : object.value("components", engine::Json::array()))
      if (component["type"] == "ScriptableObjectJSONSerializer")
        for (auto& ref : component["fields"]["datas"]) names.push_back(ref["asset"].get<std::string>());
  return names;
}

void ExpectOneCompactFilePerSavedAsset(const fs::path& dataDir) {
  std::vector<std::string> names = SavedAssetNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::string text = Text(dataDir / "SO_Data" / (name + ".json"));
    engine::Json parsed;
    std::string error;
    ASSERT_TRUE(engine::json::Parse(text, parsed, error)) << name << ": " << error;
    EXPECT_TRUE(parsed.is_object()) << name;
    EXPECT_EQ(engine::json::Dump(parsed), text) << name << " is not compact";
  }
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dataDir / "SO_Data"), {})), names.size());
}

// A copy of the installed content with one file replaced.
fs::path CopyContentWith(const testing_support::TempDir& dir, const std::string& file, const std::string& text) {
  fs::path copy = dir.path() / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  std::ofstream(copy / file) << text;
  return copy;
}

// Also with --no-flush (the report's runs, whose data directories are thrown away): the
// saves skip the flush to disk, not the files.
TEST(HeadlessRun, LeavesOneCompactFilePerSavedAssetWhenItEnds) {
  for (const std::string flag : {"", " --no-flush"}) {
    SCOPED_TRACE(flag.empty() ? "flushed" : flag);
    testing_support::TempDir dir;
    ASSERT_EQ(RunProgram("--frames 120 --data-dir " + Quoted(dir.path() / "data") + flag, dir.path() / "log.txt"), 0);
    ExpectOneCompactFilePerSavedAsset(dir.path() / "data");
    std::string log = Text(dir.path() / "log.txt");
    // A new game is one line, not a warning per saved asset.
    EXPECT_NE(log.find("[info] A new game: no saved progress in"), std::string::npos) << log;
    EXPECT_EQ(log.find("not found!"), std::string::npos) << log;

    ASSERT_EQ(RunProgram("--frames 5 --data-dir " + Quoted(dir.path() / "data") + flag, dir.path() / "log2.txt"), 0);
    EXPECT_EQ(Text(dir.path() / "log2.txt").find("not found!"), std::string::npos);
    EXPECT_EQ(Text(dir.path() / "log2.txt").find("A new game"), std::string::npos);
  }
}

// Reads `fd` until `text` has appeared in it, the stream ends, or `limit` passes (so a
// program that never gets there fails the test instead of hanging it).
bool WaitForText(int fd, const std::string& text, std::chrono::seconds limit) {
  std::string seen;
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (seen.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Reads `fd` to its end, so that a writer never blocks on a full pipe.
void Drain(int fd) {
  char buffer[4096];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}

TEST(HeadlessRun, ATerminateSignalStillSavesTheProgress) {
  testing_support::TempDir dir;
  fs::path data = dir.path() / "data";
  int logFd = -1;
  pid_t child = Spawn({"--headless", "--data-dir", data.string()}, logFd);
  ASSERT_GT(child, 0);
  // The level is loaded and running once the program announces it.
  bool running = WaitForText(logFd, "OnLevelLoad(1)", std::chrono::seconds(60));
  kill(child, SIGTERM);
  Drain(logFd);
  close(logFd);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(running) << "the program never reported its level as loaded";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectOneCompactFilePerSavedAsset(data);
}

TEST(HeadlessRun, ReadsItsScenesFromTheContentFolderGiven) {
  testing_support::TempDir dir;
  const std::string broken =
      R"({"objects":[{"name":"Ground","components":[{"type":"LevelManager","fields":{"m_LoopAfterLevel":"two"}}]}]})";
  fs::path copy = CopyContentWith(dir, "scenes/Level 1.json", broken);
  // The broken level ends the run (exit 1) once its error is told.
  ASSERT_EQ(RunProgram("--frames 10 --data-dir " + Quoted(dir.path() / "data") + " --content " + Quoted(copy),
                dir.path() / "log.txt"),
            1);
  std::string log = Text(dir.path() / "log.txt");
  const std::string expected = "[error] Scene \"Level 1\" could not be loaded: " + (copy / "scenes/Level 1.json").string() +
                               R"(: objects[0] "Ground" > components[0] "LevelManager": m_LoopAfterLevel: expected an integer)";
  EXPECT_NE(log.find(expected), std::string::npos) << log;
  EXPECT_EQ(log.find("[error]"), log.rfind("[error]")) << log;  // one error
  EXPECT_EQ(log.find("Scene \"Level 1\" loaded"), std::string::npos) << log;
}

TEST(HeadlessRun, TheEnvironmentNamesTheContentFolderToo) {
  testing_support::TempDir dir;
  fs::path copy = CopyContentWith(dir, "scenes/Base.json", R"({"objects":[{"name":"GameManager","components":[{"type":"GameManagr"}]}]})");
  int code = RunProgram("--frames 10 --data-dir " + Quoted(dir.path() / "data"), dir.path() / "log.txt",
                 "ROE_ROLLER_CONTENT_DIR=" + Quoted(copy));
  EXPECT_EQ(code, 1);
  std::string log = Text(dir.path() / "log.txt");
  EXPECT_NE(log.find((copy / "scenes/Base.json").string() + R"(: objects[0] "GameManager" > components[0] "GameManagr": unknown component type)"),
            std::string::npos)
      << log;
}

TEST(HeadlessRun, ALevelSceneThatCannotLoadEndsTheRunWithOneAndLeavesTheSavesAlone) {
  testing_support::TempDir dir;
  const fs::path data = dir.path() / "data";
  ASSERT_EQ(RunProgram("--frames 600 --autoplay --data-dir " + Quoted(data), dir.path() / "first.txt"), 0);
  std::map<std::string, std::string> before;
  for (auto& e : fs::directory_iterator(data / "SO_Data")) before[e.path().filename().string()] = Text(e.path());
  const char* broken[] = {R"({"objects":[{"name":"Cut short")",                      // truncated
                          R"({"objects":[{"name":"Odd","template":"NoSuchTemplate"}]})"};  // unknown template
  for (const char* text : broken) {
    fs::remove_all(dir.path() / "content");
    fs::path copy = CopyContentWith(dir, "scenes/Level 0.json", text);
    for (const char* level : {"Level 1.json", "Level 2.json", "Level 3.json"}) std::ofstream(copy / "scenes" / level) << text;
    EXPECT_EQ(RunProgram("--frames 120 --autoplay --data-dir " + Quoted(data) + " --content " + Quoted(copy),
                         dir.path() / "log.txt"),
              1)
        << text;
    const std::string log = Text(dir.path() / "log.txt");
    EXPECT_NE(log.find("the run ended because a scene \"Level "), std::string::npos) << log;
    for (const auto& [name, saved] : before) EXPECT_EQ(Text(data / "SO_Data" / name), saved) << name;
  }
}

// Starts the program in the background on `data`; it runs until it is sent SIGTERM. Returns
// once it has its level loaded (so it holds the data directory), or -1.
pid_t StartRunning(const fs::path& data, int& logFd) {
  pid_t child = Spawn({"--headless", "--data-dir", data.string()}, logFd);
  if (child > 0 && WaitForText(logFd, "OnLevelLoad(1)", std::chrono::seconds(60))) return child;
  return -1;
}

int Stop(pid_t child, int logFd) {
  kill(child, SIGTERM);
  Drain(logFd);
  close(logFd);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, ASecondProgramOnTheSameDataDirectoryIsRefusedAndTouchesNothing) {
  testing_support::TempDir dir;
  fs::path data = dir.path() / "data";
  int logFd = -1;
  pid_t first = StartRunning(data, logFd);
  ASSERT_GT(first, 0);
  int second = RunProgram("--frames 5 --data-dir " + Quoted(data), dir.path() / "second.txt");
  std::string log = Text(dir.path() / "second.txt");
  EXPECT_EQ(Stop(first, logFd), 0);
  EXPECT_EQ(second, 1);
  EXPECT_NE(log.find("the data directory " + data.string() + " is in use by another running program (pid " +
                     std::to_string(first) + ")"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("not found!"), std::string::npos) << "the refused program read the saved files: " << log;
  ExpectOneCompactFilePerSavedAsset(data);

  // The lock goes with the program: the next run has the directory to itself.
  EXPECT_EQ(RunProgram("--frames 5 --data-dir " + Quoted(data), dir.path() / "third.txt"), 0);
}

TEST(HeadlessRun, StrayTemporaryFilesOfAnInterruptedSaveAreRemovedAtStart) {
  testing_support::TempDir dir;
  fs::path data = dir.path() / "data";
  ASSERT_EQ(RunProgram("--frames 5 --data-dir " + Quoted(data), dir.path() / "log.txt"), 0);
  const fs::path stray = data / "SO_Data" / "RollBrain.json.tmp-4242-00000000deadbeef";
  const fs::path old = data / "prefs.json.tmp";
  const fs::path mine = data / "notes.txt";
  for (const fs::path& p : {stray, old, mine}) std::ofstream(p) << "x";
  ASSERT_EQ(RunProgram("--frames 5 --data-dir " + Quoted(data), dir.path() / "log.txt"), 0);
  EXPECT_FALSE(fs::exists(stray));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(mine));
  ExpectOneCompactFilePerSavedAsset(data);
}

// Runs the program on a data directory that cannot take the save. As root, permissions do
// not stop a write, so the directory is made read-only (or a tiny full disk) by a mount in a
// mount namespace of the run's own.
int RunOnUnwritable(const fs::path& data, const std::string& how, const fs::path& log) {
  const fs::path script = data.parent_path() / "unwritable.sh";
  std::ofstream out(script);
  if (how == "read-only")
    out << "mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" || exit 97\n";
  else
    out << "mount -t tmpfs -o size=16k tmpfs \"$1\" || exit 97\nhead -c 1M /dev/zero > \"$1/fill\" 2> /dev/null\n";
  out << "exec \"$2\" --headless --frames 5 --data-dir \"$1\"\n";
  out.close();
  std::string command = "unshare -m sh " + Quoted(script) + " " + Quoted(data) + " " + Quoted(kProgram) +
                        " > /dev/null 2> " + Quoted(log);
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, ARunWhoseFinalSaveFailsExitsWithThreeAndSaysWhy) {
  testing_support::TempDir dir;
  // A data directory that is a file, or read-only: the lock cannot be taken, so the run is
  // refused before it plays. A full disk lets the lock be taken and loses the saves.
  std::ofstream(dir.path() / "file") << "not a directory";
  EXPECT_EQ(RunProgram("--frames 5 --data-dir " + Quoted(dir.path() / "file"), dir.path() / "log.txt"), 1);
  EXPECT_NE(Text(dir.path() / "log.txt").find("cannot be locked for this run"), std::string::npos)
      << Text(dir.path() / "log.txt");

  if (geteuid() != 0) GTEST_SKIP() << "read-only and full directories need a mount namespace";
  if (std::system("unshare -m true 2> /dev/null") != 0) GTEST_SKIP() << "no mount namespaces here";
  for (const char* how : {"read-only", "full"}) {
    fs::path data = dir.path() / how;
    ASSERT_EQ(RunProgram("--frames 5 --data-dir " + Quoted(data), dir.path() / "first.txt"), 0);
    const bool full = std::string(how) == "full";
    EXPECT_EQ(RunOnUnwritable(data, how, dir.path() / "log.txt"), full ? 3 : 1)
        << how << ": " << Text(dir.path() / "log.txt");
    const std::string log = Text(dir.path() / "log.txt");
    EXPECT_NE(log.find(full ? "progress could not be saved:" : "cannot be locked for this run"), std::string::npos)
        << how << ": " << log;
    if (full) {
      EXPECT_NE(log.find("RollBrain.json"), std::string::npos) << log;
    }
  }
}

// A game started at a level is a fresh one: without --data-dir it keeps its progress in a
// new temporary directory and leaves the player's own data directory alone; a bot needs
// the level it plays.
TEST(HeadlessRun, AGameStartedAtALevelLeavesThePlayersProgressAlone) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "tmp");
  const std::string environment =
      "ROE_ROLLER_DATA_DIR=" + Quoted(dir.path() / "player") + " TMPDIR=" + Quoted(dir.path() / "tmp");
  ASSERT_EQ(RunProgram("--frames 30 --level 2 --bot average", dir.path() / "log.txt", environment), 0)
      << Text(dir.path() / "log.txt");
  EXPECT_FALSE(fs::exists(dir.path() / "player")) << "the player's data directory was touched";
  size_t fresh = 0;
  for (const auto& entry : fs::directory_iterator(dir.path() / "tmp"))
    fresh += entry.path().filename().string().rfind("roe-roller-game-", 0) == 0 ? 1 : 0;
  EXPECT_EQ(fresh, 1u);
  EXPECT_EQ(RunProgram("--frames 30 --bot average", dir.path() / "log.txt", environment), 2);
  EXPECT_FALSE(fs::exists(dir.path() / "player"));
}

TEST(HeadlessRun, AnEmptyPathOrNoHomeIsABadCommandLine) {
  testing_support::TempDir dir;
  struct Case {
    const char* environment;
    std::string arguments;
    const char* says;
  } cases[] = {
      {"", "--screenshot '' --frames 5 --data-dir " + Quoted(dir.path() / "data"), "--screenshot: Value is empty"},
      {"", "--data-dir '' --frames 5", "--data-dir: Value is empty"},
      {"env -u HOME -u ROE_ROLLER_DATA_DIR -u XDG_DATA_HOME", "--frames 5", "Give one with --data-dir"},
      {"env -u HOME -u ROE_ROLLER_DATA_DIR XDG_DATA_HOME=relative/data", "--frames 5", "Give one with --data-dir"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExitCode("cd " + Quoted(dir.path()) + " && " + c.environment + " " + Quoted(kProgram) + " --headless " +
                       c.arguments + " > /dev/null 2> " + Quoted(dir.path() / "log.txt")),
              2)
        << c.arguments;
    EXPECT_NE(Text(dir.path() / "log.txt").find(c.says), std::string::npos) << Text(dir.path() / "log.txt");
  }
  EXPECT_FALSE(fs::exists(dir.path() / "roe-roller-data"));
  EXPECT_FALSE(fs::exists(dir.path() / "relative"));
}

TEST(HeadlessRun, FrameCountsMustBePositiveAndFit) {
  testing_support::TempDir dir;
  for (const char* frames : {"-5", "0", "1.5", "ten", "99999999999999999999", "9223372036854775808"}) {
    EXPECT_EQ(RunProgram(std::string("--frames ") + frames + " --data-dir " + Quoted(dir.path() / "data"),
                         dir.path() / "log.txt"),
              2)
        << frames;
    EXPECT_NE(Text(dir.path() / "log.txt").find("--frames: Value"), std::string::npos) << frames;
  }
  EXPECT_EQ(RunProgram("--at nan --data-dir " + Quoted(dir.path() / "data"), dir.path() / "log.txt"), 2);
  EXPECT_FALSE(fs::exists(dir.path() / "data")) << "a refused command line touched the data directory";
}

// --window sizes the window: sides from 100 to 8192 pixels, and only where there is a
// window; a screenshot is taken at the size given.
TEST(HeadlessRun, AWindowSizeIsCheckedAndAScreenshotIsTakenAtIt) {
  testing_support::TempDir dir;
  const fs::path log = dir.path() / "log.txt";
  for (const char* size : {"390", "0x844", "99x844", "390x8193", "390x-844", "axb", "390x844x2", "x"}) {
    EXPECT_EQ(RunProgram(std::string("--window ") + size + " --data-dir " + Quoted(dir.path() / "data"), log), 2) << size;
    EXPECT_NE(Text(log).find("--window"), std::string::npos) << size;
  }
  EXPECT_EQ(RunProgram("--window 390x844 --data-dir " + Quoted(dir.path() / "data"), log), 2) << "--headless";
  EXPECT_NE(Text(log).find("no window"), std::string::npos) << Text(log);
  EXPECT_FALSE(fs::exists(dir.path() / "data")) << "a refused command line touched the data directory";

  const fs::path png = dir.path() / "shot.png";
  const std::string shot = "env -u DISPLAY -u WAYLAND_DISPLAY " + Quoted(kProgram) + " --window 390x844 --screenshot " +
                           Quoted(png) + " --at 0.2 --quiet --data-dir " + Quoted(dir.path() / "shot") +
                           " > /dev/null 2> " + Quoted(log);
  ASSERT_EQ(ExitCode(shot), 0) << Text(log);
  // A PNG's header holds its width and height, big-endian, from byte 16.
  const std::string bytes = Text(png);
  ASSERT_GE(bytes.size(), 24u);
  auto word = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  EXPECT_EQ(word(16), 390u);
  EXPECT_EQ(word(20), 844u);
}

}  // namespace

namespace {

TEST(HeadlessRun, SaysHowLongTheLevelTookToShowUnlessQuiet) {
  testing_support::TempDir dir;
  const fs::path log = dir.path() / "log.txt";
  ASSERT_EQ(RunProgram("--frames 4 --data-dir " + Quoted(dir.path() / "data"), log), 0);
  const std::string text = Text(log);
  const size_t at = text.find("Start-up: the level's first frame (frame ");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string line = text.substr(at, text.find('\n', at) - at);
  for (const char* part : {" ms after main(), the first frame ", "engine ", "content ", "base scene ", "the frames "})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  const double total = std::stod(line.substr(line.find("ended ") + 6));
  EXPECT_GT(total, 0.0);

  ASSERT_EQ(RunProgram("--quiet --frames 4 --data-dir " + Quoted(dir.path() / "quiet"), log), 0);
  EXPECT_EQ(Text(log).find("Start-up:"), std::string::npos);
}

// --push holds the stick to one side from the first frame: on Level 1's dock the fisherman
// walks up to the railing there and stays, his roller against it.
TEST(HeadlessRun, APushHoldsTheStickUntilTheFishermanStandsAtTheRailing) {
  struct Case {
    const char* side;
    float x, z;  // where he stops: the roller (1.35 ahead of him) at the railing
  };
  for (const Case& c : {Case{"left", -3.48f, -2.0f}, Case{"down", 0.0f, -8.03f}}) {
    SCOPED_TRACE(c.side);
    testing_support::TempDir dir;
    const fs::path out = dir.path() / "summary.txt";
    const std::string command = Quoted(kProgram) + " --headless --push " + c.side + " --frames 240 --data-dir " +
                                Quoted(dir.path() / "data") + " > " + Quoted(out) + " 2> /dev/null";
    ASSERT_EQ(ExitCode(command), 0);
    const std::string summary = Text(out);
    const size_t at = summary.find("fisherman  at (");
    ASSERT_NE(at, std::string::npos) << summary;
    float x = 0, z = 0;
    ASSERT_EQ(std::sscanf(summary.c_str() + at, "fisherman  at (%f, %f)", &x, &z), 2) << summary;
    EXPECT_NEAR(x, c.x, 0.1f);
    EXPECT_NEAR(z, c.z, 0.1f);
  }
  testing_support::TempDir dir;
  EXPECT_EQ(RunProgram("--push sideways --frames 1 --data-dir " + Quoted(dir.path() / "data"), dir.path() / "log.txt"),
            2);
}

}  // namespace

namespace {

// --help names each option's value plainly (no checks' internals such as "INT:POSITIVE"),
// keeps to 80 columns in its option list and lists the report command; --version names the
// version and the commit, and both exit 0 without touching a data directory.
TEST(HeadlessRun, HelpAndVersionReadAsAProgramsShould) {
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "help.txt";
  ASSERT_EQ(ExitCode(Quoted(kProgram) + " --help > " + Quoted(out) + " 2>&1"), 0);
  const std::string help = Text(out);
  for (const char* internal : {"INT", "TEXT", "UINT", "FLOAT", "Excludes", "POSITIVE:"})
    EXPECT_EQ(help.find(internal), std::string::npos) << internal << " in:\n" << help;
  for (const char* shown : {"--frames N", "--data-dir DIR", "--at SECONDS", "--push left|right|up|down",
                            "roe-roller report [OPTIONS]", "roe-roller schema --out DIR", "Exit codes:"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown << " missing in:\n" << help;
  const std::string options = help.substr(help.find("Options:"), help.find("Exit codes:") - help.find("Options:"));
  size_t start = 0;
  for (size_t end; (end = options.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << options.substr(start, end - start);

  // The schema command needs the folder it writes to.
  ASSERT_EQ(ExitCode(Quoted(kProgram) + " schema > " + Quoted(out) + " 2>&1"), 2);
  EXPECT_NE(Text(out).find("--out is required"), std::string::npos) << Text(out);

  ASSERT_EQ(ExitCode(Quoted(kProgram) + " --version > " + Quoted(out) + " 2>&1"), 0);
  EXPECT_EQ(Text(out).rfind("roe-roller 1.", 0), 0u) << Text(out);
  EXPECT_NE(Text(out).find("(commit "), std::string::npos) << Text(out);
}

}  // namespace
