#pragma once
// Stores one serializable value (a record, a data asset, a number, a list) as compact JSON
// in "<persistent data directory>/<file name>.txt". The old file is replaced whole, so a
// crash while saving leaves the previous text. Write failures are not reported as errors.
#include <filesystem>
#include <string>

#include "engine/data/JsonSerializer.h"
#include "game/persistence/LocalDataFile.h"

namespace QLocalDataManager {

class LocalDataSaver {
 public:
  LocalDataSaver() = default;  // the running engine's data directory
  explicit LocalDataSaver(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // True when the file was written.
  template <class T>
  bool SaveData(const T& dataObject, const std::string& fileName) const {
    auto path = LocalDataFile::PathFor(directory_, fileName);
    if (!path) return false;
    // The writer only reads the fields; VisitFields is shared with reading, hence not const.
    std::string text = engine::JsonSerializer::ToJson(const_cast<T&>(dataObject));
    return LocalDataFile::Write(*path, text);
  }

 private:
  std::filesystem::path directory_;
};

}  // namespace QLocalDataManager
