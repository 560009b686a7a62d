#pragma once
// Reads local data files written by LocalDataSaver: into a new value, or over an existing
// object in place. A missing or unreadable file reads as absent; a malformed one is
// reported in the log and also reads as absent, leaving the object as it was.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/ResourceResolver.h"
#include "game/persistence/LocalDataFile.h"

namespace QLocalDataManager {

class LocalDataLoader {
 public:
  LocalDataLoader() = default;  // the running engine's data directory
  explicit LocalDataLoader(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // A new T built from the file; none when it is missing, empty or malformed.
  template <class T>
  std::optional<T> LoadData(const std::string& fileName) const {
    T value{};
    if (!Read(fileName, value)) return std::nullopt;
    return value;
  }
  // Overwrites `obj` from the file; true when the file was there and read.
  template <class T>
  bool LoadDataOwerwrite(const std::string& fileName, T& obj) const {
    return Read(fileName, obj);
  }
  // The whole file at a full path, or none.
  static std::optional<std::string> ReadDataFromPath(const std::filesystem::path& path) {
    return engine::fileio::ReadText(path);
  }

 private:
  template <class T>
  bool Read(const std::string& fileName, T& value) const {
    auto path = LocalDataFile::PathFor(directory_, fileName);
    if (!path) return false;
    std::optional<std::string> text = ReadDataFromPath(*path);
    if (!text || engine::json::IsBlank(*text)) return false;
    std::optional<engine::ResourceResolver> assets;
    if (engine::Resources* r = LocalDataFile::Assets()) assets.emplace(*r);
    std::string error;
    if (engine::JsonSerializer::Overwrite(*text, value, assets ? &*assets : nullptr, error)) return true;
    LocalDataFile::Warn("Could not read \"" + path->string() + "\": " + error);
    return false;
  }

  std::filesystem::path directory_;
};

}  // namespace QLocalDataManager
