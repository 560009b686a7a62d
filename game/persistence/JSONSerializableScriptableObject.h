#pragma once
// Base of every saved data asset: a data asset whose serialized fields are also written to
// its own JSON file, "SO_Data/<asset name>.json" under the persistent data directory, and
// read back over its authored values.
#include <filesystem>
#include <string>

#include "engine/core/DataAsset.h"

namespace engine {
class SaveTransaction;
}

namespace QuendoLibrary {

class JSONSerializableScriptableObject : public engine::DataAsset {
  RR_TYPE(JSONSerializableScriptableObject, "QuendoLibrary")

 public:
  // Writes this asset's file, replacing the old one whole (temporary file, flush, rename).
  // A file that the last load could not read is first moved aside, so it is never lost.
  // False when nothing was written; the reason is in the log and in the engine's record of
  // unsaved files.
  bool Save();
  // Adds this asset's file to a save of several (moving an unread file aside first). False,
  // with the reason logged and recorded, when it cannot be saved.
  bool AddToSave(engine::SaveTransaction& save);
  // Overwrites this asset from its file. A missing file logs the not-found warning and
  // keeps the authored values. A link, an oversized or malformed file also keeps them, with
  // a message naming it. Values that make no sense (see CheckFields) are replaced by safe
  // ones with a warning each. False when a file was there but could not be read.
  bool LoadOverwrite();
  // While set, a missing file is expected (a new game, said once by the serializer) and
  // logs nothing.
  void SetNewGame(bool newGame) { newGame_ = newGame; }

  // The file of this asset, or empty when the engine persists nothing.
  std::filesystem::path SavePath() const;
  static const char* DataDirectoryName() { return _scriptableObjectsDataDirectory; }

 protected:
  JSONSerializableScriptableObject() = default;

 private:
  // Refuses (with a warning) asset names that are not one plain file name.
  bool HasSafeName() const;
  bool Unreadable(const std::filesystem::path& path, const std::string& why);
  // Moves the unread file out of the way of the save; false when it could not be moved.
  bool KeepUnreadFile(const std::filesystem::path& path);

  static constexpr const char* _scriptableObjectsDataDirectory = "SO_Data";
  bool unreadFile_ = false;  // the file at SavePath() could not be read and is still there
  bool newGame_ = false;
};

}  // namespace QuendoLibrary
