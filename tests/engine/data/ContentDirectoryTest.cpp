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
