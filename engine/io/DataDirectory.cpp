#include "engine/io/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResolveDataDirectory(const std::string& commandLineValue) {
  if (!commandLineValue.empty()) return commandLineValue;
  if (const char* env = std::getenv(kDataDirEnv); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "roe-roller";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "roe-roller";
  return std::filesystem::current_path() / "roe-roller-data";
}

}  // namespace engine
