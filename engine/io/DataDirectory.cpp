#include "engine/io/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResolveDataDirectory(const std::string& commandLineValue) {
  if (!commandLineValue.empty()) return commandLineValue;
  if (const char* env = std::getenv(kDataDirEnv); env && *env) return env;
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "roe-roller";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "roe-roller";
  return {};
}

}  // namespace engine
