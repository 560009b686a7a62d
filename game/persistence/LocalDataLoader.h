#pragma once
// Reads local data files written by LocalDataSaver: into a new value, or over an existing
// object in place. A missing or unreadable file reads as absent; a malformed one, a link or
// a file over the saved-file limit is reported in the log and also reads as absent,
// leaving the object as it was. A data asset read this way has its field rules checked.
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/DataAsset.h"
#include "engine/io/FileIO.h"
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
  // The whole file at a full path (at most the saved-file limit), or none.
  static std::optional<std::string> ReadDataFromPath(const std::filesystem::path& path) {
    engine::fileio::ReadResult read =
        engine::fileio::ReadFile(path, engine::fileio::kSavedFileLimit, engine::fileio::Links::Follow);
    if (!read.ok()) return std::nullopt;
    return std::move(read.text);
  }

 private:
  template <class T>
  bool Read(const std::string& fileName, T& value) const {
    auto path = LocalDataFile::PathFor(directory_, fileName);
    if (!path) return false;
    std::optional<std::string> text = LocalDataFile::ReadSaved(*path);
    if (!text || engine::json::IsBlank(*text)) return false;
    std::optional<engine::ResourceResolver> assets;
    if (engine::Resources* r = LocalDataFile::Assets()) assets.emplace(*r);
    std::string error;
    if constexpr (std::is_base_of_v<engine::DataAsset, T>) {
      engine::Json authored = engine::JsonWriter::Fields(value);
      if (!engine::JsonSerializer::Overwrite(*text, value, assets ? &*assets : nullptr, error)) return Malformed(*path, error);
      LocalDataFile::CheckFields(value, std::move(authored), assets ? &*assets : nullptr, *path);
      return true;
    } else {
      if (engine::JsonSerializer::Overwrite(*text, value, assets ? &*assets : nullptr, error)) return true;
      return Malformed(*path, error);
    }
  }

  static bool Malformed(const std::filesystem::path& path, const std::string& error) {
    LocalDataFile::Warn("Could not read \"" + path.string() + "\": " + error);
    return false;
  }

  std::filesystem::path directory_;
};

}  // namespace QLocalDataManager
