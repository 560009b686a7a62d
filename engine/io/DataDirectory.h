#pragma once
// The app's persistent data directory: the command-line option, else the environment
// variable ROE_ROLLER_DATA_DIR, else "roe-roller" under the user's data home
// ($XDG_DATA_HOME when it is an absolute path, or ~/.local/share). Empty when none of them
// names one (no HOME): the caller asks for the option rather than guess a folder.
#include <filesystem>
#include <string>

namespace engine {

constexpr const char* kDataDirEnv = "ROE_ROLLER_DATA_DIR";

std::filesystem::path ResolveDataDirectory(const std::string& commandLineValue);

}  // namespace engine
