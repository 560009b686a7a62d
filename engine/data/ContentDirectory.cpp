/*
 * Picks the content folder from the first source that applies, with one beside the executable as
 * the last resort.
 */
#include "engine/data/ContentDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResolveContentDirectory(const std::string& commandLineValue,
                                              const std::filesystem::path& builtIn) {
  if (!commandLineValue.empty()) return commandLineValue;
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv(kContentDirEnv); env && *env) return env;
  std::error_code ec;
  if (!builtIn.empty() && std::filesystem::is_directory(builtIn, ec)) return builtIn;
  return ExecutableDirectory() / "data";
}

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link the path is empty, and the fallback becomes plain "data", relative to
  // the working directory.
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine
