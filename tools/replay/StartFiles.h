#pragma once
// The saved progress a run starts from, carried in its replay: the preferences and every
// saved data asset of the data directory (not the settings, which may hold a key, nor the
// analytics records). A replay puts them into a fresh directory of its own before its
// engine starts, so it never touches the player's progress.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tools::replay {

using StartFiles = std::vector<std::pair<std::string, std::string>>;

// The files as they stand in `dataDirectory` (links and oversized files left out).
StartFiles ReadStartFiles(const std::filesystem::path& dataDirectory);
// Writes them into `dataDirectory`; false with the reason in `error`. The names are checked
// again (IsStartFileName), so nothing is written outside the directory.
bool WriteStartFiles(const std::filesystem::path& dataDirectory, const StartFiles& files, std::string& error);

}  // namespace tools::replay
