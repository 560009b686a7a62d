// --watch in the real window: a fish moved in the level file moves in the game, a broken
// file shows the overlay naming the place while the level plays on, and the mended file
// clears it. The script plays the window under a private X server and reads its pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace {

using program_test::Quoted;
namespace fs = std::filesystem;

TEST(LiveEdit, AnEditMovesTheFishABadOneShowsTheOverlayAndMendingClearsIt) {
  testing_support::TempDir dir;
  const fs::path script = fs::path(RR_SOURCE_DIR) / "tests/app/live_edit.sh";
  const fs::path out = dir.path() / "result";
  program_test::ExitCode(Quoted(script) + " " + Quoted(program_test::kProgram) + " " + Quoted(dir.path()) + " > " +
                         Quoted(out));
  const std::string result = program_test::Text(out);
  const std::string log = program_test::Text(dir.path() / "log");
  EXPECT_EQ(result.find("timeout"), std::string::npos) << result << log;
  EXPECT_NE(result.find("exit 0\n"), std::string::npos) << result << log;
  EXPECT_NE(result.find("overlay start=no moved=no broken=yes mended=no\n"), std::string::npos) << result;
  EXPECT_NE(result.find("fish left its place=yes stayed moved once mended=yes\n"), std::string::npos) << result;
  EXPECT_NE(log.find("Level 1.json: line "), std::string::npos) << log;
  EXPECT_NE(log.find(", column "), std::string::npos) << log;
  EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << log;
}

}  // namespace
