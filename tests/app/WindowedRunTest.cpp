// The real program in a window on a private X server. A window taken away from outside ends
// the run the orderly way: progress saved, one line saying why, exit code 0. Without the
// guard, Xlib's default handlers exit(1) unsaved. The windowed start is quiet too: no page
// of sound-library errors without a sound card. A level scene that cannot load ends the
// windowed run as it does the headless one: exit 1, the error told, the saves untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ProgramRun.h"
#include "EngineFixture.h"

namespace {

using program_test::Quoted;
namespace fs = std::filesystem;

struct Loss {
  const char* mode;
  const char* logLine;
};

class WindowLoss : public ::testing::TestWithParam<Loss> {};

TEST_P(WindowLoss, SavesSaysWhyAndExitsCleanly) {
  testing_support::TempDir dir;
  const fs::path script = fs::path(RR_SOURCE_DIR) / "tests/app/windowed.sh";
  const fs::path out = dir.path() / "result";
  const std::string cmd = Quoted(script) + " " + Quoted(program_test::kProgram) + " " + Quoted(dir.path()) + " " +
                          GetParam().mode + " > " + Quoted(out);
  program_test::ExitCode(cmd);
  const std::string log = program_test::Text(dir.path() / "log");
  EXPECT_EQ(program_test::Text(out), "exit 0\n") << log;
  EXPECT_NE(log.find(GetParam().logLine), std::string::npos) << log;
  EXPECT_EQ(log.find("X Error"), std::string::npos) << log;
  // Without a sound card (as on a test machine) the sound libraries' own errors stay out of
  // the log; the program's one line says it plays silent.
  EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
  EXPECT_EQ(log.find("AL lib:"), std::string::npos) << log;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "data/SO_Data/CurrencyData.json"));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "data/SO_Data/RollBrain.json"));
}

INSTANTIATE_TEST_SUITE_P(
    FromOutside, WindowLoss,
    ::testing::Values(Loss{"close", "Ending the run: the window was closed by another program; saving progress."},
                      Loss{"display", "Ending the run: the connection to the display was lost; saving progress."}),
    [](const auto& info) { return std::string(info.param.mode); });

TEST(WindowedRun, ALevelSceneThatCannotLoadEndsTheRunWithOneAndLeavesTheSavesAlone) {
  testing_support::TempDir dir;
  const fs::path data = dir.path() / "data";
  ASSERT_EQ(program_test::ExitCode(Quoted(program_test::kProgram) + " --headless --frames 300 --autoplay --data-dir " +
                                   Quoted(data) + " > /dev/null 2>&1"),
            0);
  std::map<std::string, std::string> before;
  for (auto& e : fs::directory_iterator(data / "SO_Data")) before[e.path().filename().string()] = program_test::Text(e.path());
  const std::string prefs = program_test::Text(data / "prefs.json");

  const fs::path content = dir.path() / "content";
  fs::copy(fs::path(RR_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
  for (const char* level : {"Level 0.json", "Level 1.json", "Level 2.json", "Level 3.json"})
    std::ofstream(content / "scenes" / level) << R"({"objects":[{"name":"Cut short")";
  const fs::path script = fs::path(RR_SOURCE_DIR) / "tests/app/windowed.sh";
  const fs::path out = dir.path() / "result";
  program_test::ExitCode(Quoted(script) + " " + Quoted(program_test::kProgram) + " " + Quoted(dir.path()) +
                         " none --frames 120 --autoplay --content " + Quoted(content) + " > " + Quoted(out));
  const std::string log = program_test::Text(dir.path() / "log");
  EXPECT_EQ(program_test::Text(out), "exit 1\n") << log;
  EXPECT_NE(log.find("[error] Scene \"Level 1\" could not be loaded: " + (content / "scenes/Level 1.json").string()),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("the run ended because a scene \"Level "), std::string::npos) << log;
  for (const auto& [name, saved] : before) EXPECT_EQ(program_test::Text(data / "SO_Data" / name), saved) << name;
  EXPECT_EQ(program_test::Text(data / "prefs.json"), prefs);
}

}  // namespace
