// The real program, run headless: the saved files it leaves on every orderly exit, and the
// content folder it reads its scenes from.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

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

TEST(HeadlessRun, LeavesOneCompactFilePerSavedAssetWhenItEnds) {
  testing_support::TempDir dir;
  ASSERT_EQ(RunProgram("--frames 120 --data-dir " + Quoted(dir.path() / "data"), dir.path() / "log.txt"), 0);
  ExpectOneCompactFilePerSavedAsset(dir.path() / "data");
  std::string log = Text(dir.path() / "log.txt");
  EXPECT_NE(log.find("not found! Getting default values."), std::string::npos) << log;

  ASSERT_EQ(RunProgram("--frames 5 --data-dir " + Quoted(dir.path() / "data"), dir.path() / "log2.txt"), 0);
  EXPECT_EQ(Text(dir.path() / "log2.txt").find("not found!"), std::string::npos);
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
  int log[2];
  ASSERT_EQ(pipe(log), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    dup2(log[1], STDERR_FILENO);
    close(log[0]);
    close(log[1]);
    execl(kProgram.c_str(), "roe-roller", "--headless", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(log[1]);
  // The level is loaded and running once the program announces it.
  bool running = WaitForText(log[0], "OnLevelLoad(1)", std::chrono::seconds(60));
  kill(child, SIGTERM);
  Drain(log[0]);
  close(log[0]);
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
  ASSERT_EQ(RunProgram("--frames 10 --data-dir " + Quoted(dir.path() / "data") + " --content " + Quoted(copy),
                dir.path() / "log.txt"),
            0);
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

}  // namespace
