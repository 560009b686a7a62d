/*
 * Copies saved progress out of one data directory and into another. Both ways check names with
 * IsStartFileName, but reading quietly drops a file that does not fit, while writing stops at the
 * first bad name or failed write and leaves the files already written.
 */
#include "tools/replay/StartFiles.h"

#include <algorithm>

#include "engine/io/FileIO.h"
#include "tools/replay/ReplayFile.h"

namespace tools::replay {
namespace {

namespace fs = std::filesystem;
using engine::fileio::Links;

void Add(StartFiles& out, const fs::path& dataDirectory, const std::string& name) {
  if (!IsStartFileName(name)) return;
  const engine::fileio::ReadResult read =
      engine::fileio::ReadFile(dataDirectory / name, engine::fileio::kSavedFileLimit, Links::Refuse);
  if (read.ok()) out.emplace_back(name, read.text);
}

}  // namespace

StartFiles ReadStartFiles(const fs::path& dataDirectory) {
  StartFiles out;
  Add(out, dataDirectory, "prefs.json");
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path saved = dataDirectory / "SO_Data";
  // If SO_Data cannot be opened, ec is set and the loop does not run, which leaves at most the
  // preferences.
  if (!fs::is_symlink(saved, ec))
    for (fs::directory_iterator it(saved, ec), end; !ec && it != end; it.increment(ec)) names.push_back("SO_Data/" + it->path().filename().string());
  // Directory order is unspecified; sorting makes the list, and the choice of files when there are
  // too many, repeatable.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // The limit includes prefs.json, so with it at most 255 others fit.
    if (out.size() >= kMaxStartFiles) break;
    Add(out, dataDirectory, name);
  }
  return out;
}

bool WriteStartFiles(const fs::path& dataDirectory, const StartFiles& files, std::string& error) {
  for (const auto& [name, text] : files) {
    if (!IsStartFileName(name)) {
      error = "the saved file name " + name + " is not one a game saves";
      return false;
    }
    if (!engine::fileio::WriteTextBeneath(dataDirectory, name, text, &error, engine::fileio::Flush::Throwaway)) return false;
  }
  return true;
}

}  // namespace tools::replay
