#include "engine/io/Prefs.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/io/FileIO.h"
#include "engine/io/SaveStatus.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file, Warning warn, SaveStatus* saves)
    : file_(std::move(file)), warn_(std::move(warn)), saves_(saves) {
  Load();
}

void Prefs::Load() {
  fileio::ReadResult read = fileio::ReadFile(file_, fileio::kSavedFileLimit, fileio::Links::Refuse);
  if (read.status == fileio::ReadStatus::Missing) return;
  if (!read.ok()) {
    Warn("Preferences ignored: " + read.error + ".");
    return;
  }
  if (read.text.empty()) return;
  try {
    auto j = nlohmann::json::parse(read.text);
    if (!j.is_object()) throw std::runtime_error("expected an object");
    for (auto& [key, value] : j.items()) {
      if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX)
        values_[key] = value.get<int>();
      else
        Warn("Preferences file \"" + file_.string() + "\": " + key + " is not a 32-bit integer and was ignored.");
    }
  } catch (const std::exception& e) {
    // A broken store reads as empty; it is rewritten on the next change.
    Warn("Preferences file \"" + file_.string() + "\" is not valid and was ignored: " + e.what());
    values_.clear();
  }
}

void Prefs::Warn(const std::string& message) const {
  if (warn_) warn_(message);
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
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  if (fileio::WriteTextAtomic(file_, j.dump(), &error)) {
    if (saves_) saves_->Written(file_);
    return;
  }
  Warn("Preferences could not be saved: " + error);
  if (saves_) saves_->Failed(file_, error);
}

}  // namespace engine
