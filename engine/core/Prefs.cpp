/*
 * Loads a JSON object of integers into a map when constructed, answers reads from that map and
 * rewrites the whole file on a change. Without a file path the map is all there is.
 */
#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
  auto text = fileio::ReadText(file_);
  if (!text || text->empty()) return;
  try {
    auto j = nlohmann::json::parse(*text);
    // Entries that are not integers are skipped, so the next save leaves them out of the file.
    for (auto& [key, value] : j.items())
      if (value.is_number_integer()) values_[key] = value.get<int>();
  } catch (const std::exception& e) {
    // A broken store reads as empty; it is rewritten on the next change.
    if (log_) log_->Warning("Preferences file \"" + file_.string() + "\" is not valid and was ignored: " + e.what());
    values_.clear();
  }
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Save();
}

void Prefs::DeleteKey(const std::string& key) {
  // Deleting an absent key writes nothing.
  if (values_.erase(key)) Save();
}

void Prefs::DeleteAll() {
  values_.clear();
  Save();
}

void Prefs::Save() {
  if (file_.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  std::error_code ec;
  // With ec passed, a directory that cannot be made does not throw; the write below reports the
  // outcome.
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  if (!fileio::WriteTextAtomic(file_, j.dump(), &error) && log_)
    log_->Warning("Preferences could not be saved: " + error);
}

}  // namespace engine
