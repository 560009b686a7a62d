/*
 * Shared file steps for loading and saving local data: build a path, read the text, write it,
 * check the fields of an asset. The engine is looked up on each call and may be absent; warnings
 * and field checks are then skipped, while reading and writing still work on a given directory.
 */
#include "game/persistence/LocalDataFile.h"

#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/io/FileIO.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SaveTransaction.h"
#include "engine/data/SavedFieldRules.h"

namespace QLocalDataManager {

std::optional<std::filesystem::path> LocalDataFile::PathFor(const std::filesystem::path& directory,
                                                            const std::string& fileName) {
  std::filesystem::path root = directory;
  // A directory given by the caller wins; the engine's is only the fallback. With neither, the
  // result is none without a warning.
  if (root.empty())
    if (engine::Engine* e = engine::Engine::TryCurrent()) root = e->dataDirectory();
  if (root.empty()) return std::nullopt;
  // The name is tested with its extension, as it will be on disk: "slot1" gives "slot1.txt", while
  // "a/slot1" is refused.
  if (!engine::fileio::IsPlainFileName(fileName + ".txt")) {
    Warn("Local data file name \"" + fileName + "\" is not a plain file name; nothing is read or written.");
    return std::nullopt;
  }
  return root / (fileName + ".txt");
}

void LocalDataFile::Warn(const std::string& message) {
  if (engine::Engine* e = engine::Engine::TryCurrent()) e->log().Warning(message);
}

std::optional<std::string> LocalDataFile::ReadSaved(const std::filesystem::path& path) {
  engine::fileio::ReadResult read =
      engine::fileio::ReadFile(path, engine::fileio::kSavedFileLimit, engine::fileio::Links::Refuse);
  if (read.ok()) return std::move(read.text);
  // Only these two cases warn; a missing file is normal before the first save and stays silent.
  if (read.status == engine::fileio::ReadStatus::Link || read.status == engine::fileio::ReadStatus::TooLarge)
    Warn("Local data file ignored: " + read.error + ".");
  return std::nullopt;
}

bool LocalDataFile::Write(const std::filesystem::path& path, const std::string& text) {
  engine::Engine* e = engine::Engine::TryCurrent();
  // The transaction takes a root and a relative name, so the path is split into its directory and
  // file name. Without an engine the outcome is not recorded, only returned.
  engine::SaveTransaction save(path.parent_path(), e ? &e->saves() : nullptr);
  save.Add(path.filename(), text);
  return save.Commit();
}

// `authored` has to be captured before the asset was overwritten, as LocalDataLoader does; it is
// moved into the rules here.
void LocalDataFile::CheckFields(engine::DataAsset& asset, engine::Json authored, engine::ReferenceResolver* resolver,
                                const std::filesystem::path& path) {
  engine::Engine* e = engine::Engine::TryCurrent();
  if (!e) return;
  engine::SavedFieldRules rules(asset, std::move(authored), resolver, path.string(), e->log());
  asset.CheckFields(rules);
}

// The pointer belongs to the engine and callers must test it for null.
engine::Resources* LocalDataFile::Assets() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? &e->resources() : nullptr;
}

}  // namespace QLocalDataManager
