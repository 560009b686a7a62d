// Which content folder the program reads: option, environment, built-in folder, next to
// the executable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/data/ContentDirectory.h"
#include "EngineFixture.h"

namespace {

TEST(ContentDirectory, OptionThenEnvironmentThenBuiltInThenNextToTheProgram) {
  testing_support::TempDir builtIn;
  // Nothing creates this path, so it stands for a built-in folder that is absent and pushes the
  // lookup on to the last choice.
  const auto missing = builtIn.path() / "not-there";
  const auto besideProgram = engine::ExecutableDirectory() / "data";
  ASSERT_FALSE(engine::ExecutableDirectory().empty());

  // The variable belongs to the whole process; an inherited value would win over the built-in
  // folder in the checks below.
  unsetenv(engine::kContentDirEnv);
  EXPECT_EQ(engine::ResolveContentDirectory("/opt/levels", builtIn.path()), "/opt/levels");
  EXPECT_EQ(engine::ResolveContentDirectory("", builtIn.path()), builtIn.path());
  EXPECT_EQ(engine::ResolveContentDirectory("", missing), besideProgram);

  setenv(engine::kContentDirEnv, "/srv/try", 1);
  EXPECT_EQ(engine::ResolveContentDirectory("/opt/levels", builtIn.path()), "/opt/levels");
  EXPECT_EQ(engine::ResolveContentDirectory("", builtIn.path()), "/srv/try");
  // Cleared again so that later tests in this process do not see it.
  unsetenv(engine::kContentDirEnv);
}

}  // namespace

namespace {

// An installed program (`<prefix>/bin/roe-roller` or `<prefix>/games/roe-roller`) finds `<prefix>/share/roe-roller`; a program
// elsewhere, or a prefix without the folder, finds none.
TEST(ContentDirectory, InstalledPrefixBesideBin) {
  testing_support::TempDir prefix;
  std::filesystem::create_directories(prefix.path() / "bin");
  EXPECT_TRUE(engine::InstalledContentDirectory(prefix.path() / "bin").empty());
  std::filesystem::create_directories(prefix.path() / "share/roe-roller");
  EXPECT_EQ(engine::InstalledContentDirectory(prefix.path() / "bin"), prefix.path() / "share/roe-roller");
  EXPECT_EQ(engine::InstalledContentDirectory(prefix.path() / "games"), prefix.path() / "share/roe-roller");
  EXPECT_TRUE(engine::InstalledContentDirectory(prefix.path() / "app").empty());
  EXPECT_TRUE(engine::InstalledContentDirectory({}).empty());
}

}  // namespace
