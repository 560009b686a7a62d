#pragma once
// Where the local data files live: "<persistent data directory>/<file name>.txt". File
// names that are not one plain name (path separators, "..") are refused with a warning,
// so no name can reach outside the data directory.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Resources;
}

namespace QLocalDataManager {

class LocalDataFile {
 public:
  // The file for `fileName` in `directory` (the engine's data directory when empty), or
  // none when the name is refused or nothing is persisted.
  static std::optional<std::filesystem::path> PathFor(const std::filesystem::path& directory,
                                                      const std::string& fileName);
  static void Warn(const std::string& message);
  // The running engine's named resources, through which references to data assets are
  // read back; none without an engine.
  static engine::Resources* Assets();
};

}  // namespace QLocalDataManager
