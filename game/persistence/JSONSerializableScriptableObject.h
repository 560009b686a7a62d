#pragma once
// Base of every saved data asset: a data asset whose serialized fields are also written to
// its own JSON file, "SO_Data/<asset name>.json" under the persistent data directory, and
// read back over its authored values.
#include <filesystem>
#include <string>

#include "engine/core/DataAsset.h"

namespace QuendoLibrary {

class JSONSerializableScriptableObject : public engine::DataAsset {
  RR_TYPE(JSONSerializableScriptableObject, "QuendoLibrary")

 public:
  // Writes this asset's file, replacing the old one whole (temporary file, flush, rename).
  // False when nothing was written; the reason is in the log.
  bool Save();
  // Overwrites this asset from its file. A missing file logs the not-found warning and
  // keeps the authored values; so does a malformed file, with an error naming it. False
  // when a file was there but could not be read into the asset.
  bool LoadOwerwrite();

  // The file of this asset, or empty when the engine persists nothing.
  std::filesystem::path SavePath() const;
  static const char* DataDirectoryName() { return _scriptableObjectsDataDirectory; }

 protected:
  JSONSerializableScriptableObject() = default;

 private:
  // Refuses (with a warning) asset names that are not one plain file name.
  bool HasSafeName() const;

  static constexpr const char* _scriptableObjectsDataDirectory = "SO_Data";
};

}  // namespace QuendoLibrary
