/*
 * Loads integer settings from a JSON file into a map when constructed, answers reads from that map
 * and writes the whole map back after changes. SetInt, DeleteKey and DeleteAll go through Save,
 * which either writes at once or marks the store dirty for Flush. Load decides the fate of a bad
 * file: once KeepAside fails to move it, keepOff_ blocks each later Write, while reads and changes
 * still work in memory.
 */
#include "engine/io/Prefs.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/io/FileAside.h"
#include "engine/io/FileIO.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SaveTransaction.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file, Warning warn, SaveStatus* saves)
    : file_(std::move(file)), warn_(std::move(warn)), saves_(saves) {
  Load();
}

void Prefs::Load() {
  fileio::ReadResult read = fileio::ReadFile(file_, fileio::kSavedFileLimit, fileio::Links::Refuse);
  if (read.status == fileio::ReadStatus::Missing) return;
  if (read.status == fileio::ReadStatus::TooLarge || read.status == fileio::ReadStatus::Unreadable) {
    KeepAside(read.error);
    return;
  }
  // What remains here is neither moved aside nor blocked by keepOff_, so the next Write may
  // replace it.
  if (!read.ok()) {
    Warn("Preferences ignored: " + read.error + ".");
    return;
  }
  if (read.text.empty()) return;
  // With false as the last argument, bad JSON gives a discarded value instead of an exception.
  nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    KeepAside(j.is_discarded() ? "it is not valid JSON" : "it is not an object");
    return;
  }
  for (auto& [key, value] : j.items()) {
    // 2147483647 is kept; 2147483648 and 1.0 are not. A skipped key is absent from values_, so the
    // next Write leaves it out of the file.
    if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX)
      values_[key] = value.get<int>();
    else
      Warn("Preferences file \"" + file_.string() + "\": " + key +
           " is not a 32-bit integer; its default is used, the other keys are kept.");
  }
}

void Prefs::KeepAside(const std::string& why) {
  std::string error;
  if (auto kept = fileio::MoveAside(file_, fileio::kCorruptCopiesKept, error)) {
    Warn("Preferences file \"" + file_.string() + "\" could not be read (" + why + "); it is kept as \"" +
         kept->string() + "\" and the defaults are used.");
    return;
  }
  // The only copy stays where it is and is not saved over.
  Warn("Preferences file \"" + file_.string() + "\" could not be read (" + why + ") and cannot be moved aside (" +
       error + "); preferences are not saved this run.");
  keepOff_ = true;
}

void Prefs::Warn(const std::string& message) const {
  if (warn_) warn_(message);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  // A key set to the value it holds is not written again: a returning player's start sets
  // the same keys as the first one did.
  auto [it, added] = values_.try_emplace(key, value);
  // try_emplace leaves an existing entry untouched, so it->second is still the old value here.
  if (!added && it->second == value) return;
  it->second = value;
  Save();
}

void Prefs::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  Write();
}

void Prefs::DeleteKey(const std::string& key) {
  // erase returns 0 for an absent key, which then costs no write.
  if (values_.erase(key)) Save();
}

void Prefs::DeleteAll() {
  values_.clear();
  Save();
}

void Prefs::Save() {
  if (deferred_)
    dirty_ = true;
  else
    Write();
}

void Prefs::Write() {
  // A default-constructed store has no path and stays in memory.
  if (file_.empty()) return;
  if (keepOff_) {
    if (saves_) saves_->Failed(file_, "the unreadable preferences file could not be moved aside");
    return;
  }
  // Starting from an object makes an empty store "{}"; a plain json value would dump as "null",
  // which Load rejects.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  SaveTransaction save(file_.parent_path(), saves_);
  save.Add(file_.filename(), j.dump());
  std::string error;
  // A commit route receives the save with this file already added and must commit it itself.
  const bool written = commit_ ? commit_(save, &error) : save.Commit(&error);
  if (!written) Warn("Preferences could not be saved: " + error);
}

}  // namespace engine
