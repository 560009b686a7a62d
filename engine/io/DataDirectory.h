#pragma once
// The app's persistent data directory: the command-line option, else the environment
// variable ROE_ROLLER_DATA_DIR, else "roe-roller" under the user's data home
// ($XDG_DATA_HOME, or ~/.local/share).
#include <filesystem>
#include <string>

namespace engine {

constexpr const char* kDataDirEnv = "ROE_ROLLER_DATA_DIR";

std::filesystem::path ResolveDataDirectory(const std::string& commandLineValue);

}  // namespace engine
