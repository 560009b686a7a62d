// A window taken away from outside ends the run the orderly way: progress saved, one line
// saying why, exit code 0. Without the guard, Xlib's default handlers exit(1) unsaved.
// The windowed start is quiet too: no page of sound-library errors without a sound card.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "EngineFixture.h"

namespace {

using program_test::Quoted;
namespace fs = std::filesystem;

// `mode` is passed to the script unquoted and also names the test, so it must be one shell word of
// letters, digits or underscores.
struct Loss {
  const char* mode;
  const char* logLine;
};

class WindowLoss : public ::testing::TestWithParam<Loss> {};

TEST_P(WindowLoss, SavesSaysWhyAndExitsCleanly) {
  testing_support::TempDir dir;
  const fs::path script = fs::path(RR_SOURCE_DIR) / "tests/app/window_loss.sh";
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

// The last argument names each case after its mode, giving test names that end in /close and
// /display.
INSTANTIATE_TEST_SUITE_P(
    FromOutside, WindowLoss,
    ::testing::Values(Loss{"close", "Ending the run: the window was closed by another program; saving progress."},
                      Loss{"display", "Ending the run: the connection to the display was lost; saving progress."}),
    [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
