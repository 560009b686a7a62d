#pragma once
// The preferences store: key to integer, persisted as "prefs.json" in the data directory.
// Every change is written through at once (crash-safe).
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";
  Prefs() = default;  // in memory only
  Prefs(std::filesystem::path file, Log* log);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

 private:
  void Save();
  std::filesystem::path file_;
  Log* log_ = nullptr;
  std::map<std::string, int> values_;
};

}  // namespace engine
