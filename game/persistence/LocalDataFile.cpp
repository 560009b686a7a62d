#include "game/persistence/LocalDataFile.h"

#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"

namespace QLocalDataManager {

std::optional<std::filesystem::path> LocalDataFile::PathFor(const std::filesystem::path& directory,
                                                            const std::string& fileName) {
  std::filesystem::path root = directory;
  if (root.empty())
    if (engine::Engine* e = engine::Engine::TryCurrent()) root = e->dataDirectory();
  if (root.empty()) return std::nullopt;
  if (!engine::fileio::IsPlainFileName(fileName + ".txt")) {
    Warn("Local data file name \"" + fileName + "\" is not a plain file name; nothing is read or written.");
    return std::nullopt;
  }
  return root / (fileName + ".txt");
}

void LocalDataFile::Warn(const std::string& message) {
  if (engine::Engine* e = engine::Engine::TryCurrent()) e->log().Warning(message);
}

engine::Resources* LocalDataFile::Assets() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? &e->resources() : nullptr;
}

}  // namespace QLocalDataManager
