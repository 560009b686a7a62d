#pragma once
// Where the local data files live: "<persistent data directory>/<file name>.txt". File
// names that are not one plain name (path separators, "..") are refused with a warning,
// so no name can reach outside the data directory.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/Json.h"

namespace engine {
class DataAsset;
class ReferenceResolver;
class Resources;
}  // namespace engine

namespace QLocalDataManager {

class LocalDataFile {
 public:
  // The file for `fileName` in `directory` (the engine's data directory when empty), or
  // none when the name is refused or nothing is persisted.
  static std::optional<std::filesystem::path> PathFor(const std::filesystem::path& directory,
                                                      const std::string& fileName);
  static void Warn(const std::string& message);
  // The file's text; none when it is missing or unreadable, and with a warning when it is
  // a link (not followed) or larger than the saved-file limit.
  static std::optional<std::string> ReadSaved(const std::filesystem::path& path);
  // Writes the file the safe way and records the outcome with the engine's unsaved files.
  static bool Write(const std::filesystem::path& path, const std::string& text);
  // Checks the field rules of an asset just read, with the values it had before.
  static void CheckFields(engine::DataAsset& asset, engine::Json authored, engine::ReferenceResolver* resolver,
                          const std::filesystem::path& path);
  // The running engine's named resources, through which references to data assets are
  // read back; none without an engine.
  static engine::Resources* Assets();
};

}  // namespace QLocalDataManager
