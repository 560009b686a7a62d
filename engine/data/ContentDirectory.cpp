/*
 * Tries the sources of the content folder in turn and stops at the first that applies. A folder
 * from the command line, the environment or the final fallback is returned unchecked; the two in
 * between must exist.
 */
#include "engine/data/ContentDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResolveContentDirectory(const std::string& commandLineValue,
                                              const std::filesystem::path& builtIn) {
  if (!commandLineValue.empty()) return commandLineValue;
  if (const char* env = std::getenv(kContentDirEnv); env && *env) return env;
  const std::filesystem::path exeDir = ExecutableDirectory();
  // An installed program reads its own prefix's content, even when the source tree it was
  // built from is still on the machine.
  if (auto installed = InstalledContentDirectory(exeDir); !installed.empty()) return installed;
  std::error_code ec;
  if (!builtIn.empty() && std::filesystem::is_directory(builtIn, ec)) return builtIn;
  // With exeDir empty this is the relative path data, taken from the working directory.
  return exeDir / "data";
}

std::filesystem::path InstalledContentDirectory(const std::filesystem::path& exeDir) {
  // /usr/bin leads to /usr/share/roe-roller, while a program run from build/ has no prefix to look
  // in.
  if (exeDir.empty() || (exeDir.filename() != "bin" && exeDir.filename() != "games")) return {};
  std::filesystem::path dir = exeDir.parent_path() / kInstalledContentDir;
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine
