/*
 * Saves a data asset to its JSON file and loads it back over the live object. Loading reads the
 * file, overwrites the fields and then checks them against the values they had before. A file that
 * fails to read or parse sets `unreadFile_`, and the next save moves that file aside before
 * queuing the new text. Save is AddToSave with a transaction of its own, so both take the same
 * path.
 */
#include "game/persistence/JSONSerializableScriptableObject.h"

#include "engine/core/Engine.h"
#include "engine/io/FileAside.h"
#include "engine/io/FileIO.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SaveTransaction.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/ResourceResolver.h"
#include "engine/data/SavedFieldRules.h"

namespace fs = std::filesystem;

namespace QuendoLibrary {
namespace {

// Uses symlink_status, which looks at the entry itself; a plain status call would follow the link
// and report its target. A missing entry counts as no link.
bool IsLink(const fs::path& p) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(p, ec));
}

// The directory of the saved files, made a real directory: a link there would lead the
// saves out of the data directory, so it is replaced.
bool PrepareDirectory(const fs::path& dir, engine::Log& log, const engine::Object* context, std::string& error) {
  std::error_code ec;
  if (IsLink(dir)) {
    log.Warning("\"" + dir.string() + "\" is a symbolic link, which is not followed; it is replaced by a directory.",
                context);
    fs::remove(dir, ec);
  }
  fs::create_directories(dir, ec);
  // The second link test is needed because create_directories reports no error for a link that
  // leads to an existing directory, as happens when the removal above failed.
  if (!ec && !IsLink(dir)) return true;
  error = "cannot create \"" + dir.string() + "\": " + (ec ? ec.message() : "it is a link");
  return false;
}

}  // namespace

fs::path JSONSerializableScriptableObject::SavePath() const {
  const fs::path& root = engine::Engine::Current().dataDirectory();
  if (root.empty()) return {};
  return root / _scriptableObjectsDataDirectory / (GetName() + ".json");
}

// Tests the name with its extension, since that is the file name SavePath builds.
bool JSONSerializableScriptableObject::HasSafeName() const {
  if (engine::fileio::IsPlainFileName(GetName() + ".json")) return true;
  engine::Engine::Current().log().Warning(
      "Saved data asset name \"" + GetName() + "\" is not a plain file name; its progress is not saved or read.", this);
  return false;
}

bool JSONSerializableScriptableObject::AddToSave(engine::SaveTransaction& save) {
  engine::Engine& engine = engine::Engine::Current();
  fs::path path = SavePath();
  if (path.empty() || !HasSafeName()) return false;
  std::string error;
  // The directory is made ready before the unread file is dealt with, so a failure here leaves
  // that file where it is.
  if (!PrepareDirectory(path.parent_path(), engine.log(), this, error)) {
    engine.log().Error(error, this);
    engine.saves().Failed(path, error);
    return false;
  }
  if (unreadFile_ && !KeepUnreadFile(path)) return false;
  // The path is relative because the transaction is rooted at the data directory: an asset named
  // "Wallet" is added as "SO_Data/Wallet.json". The fields are turned into text now; nothing is on
  // disk until the caller commits.
  save.Add(fs::path(_scriptableObjectsDataDirectory) / (GetName() + ".json"), engine::JsonSerializer::ToJson(*this));
  return true;
}

bool JSONSerializableScriptableObject::Save() {
  engine::Engine& engine = engine::Engine::Current();
  engine::SaveTransaction save(engine.dataDirectory(), &engine.saves());
  // AddToSave has already given its own message, so only a failed commit is logged below.
  if (!AddToSave(save)) return false;
  std::string error;
  if (save.Commit(&error)) return true;
  engine.log().Warning("Could not save \"" + SavePath().string() + "\": " + error, this);
  return false;
}

bool JSONSerializableScriptableObject::KeepUnreadFile(const fs::path& path) {
  engine::Engine& engine = engine::Engine::Current();
  std::error_code ec;
  // Checks the entry without following it, so a link whose target is gone still counts as present
  // and is moved aside.
  if (!fs::exists(fs::symlink_status(path, ec))) {
    unreadFile_ = false;  // gone meanwhile: nothing to keep
    return true;
  }
  std::string error;
  std::optional<fs::path> kept = engine::fileio::MoveAside(path, engine::fileio::kCorruptCopiesKept, error);
  if (!kept) {
    // Writing now would destroy the only copy of the old progress.
    engine.log().Error("Not saving over the unread file: " + error, this);
    engine.saves().Failed(path, error);
    return false;
  }
  // Cleared only after the move succeeded: a failed move leaves the flag set, so each later save
  // tries again instead of writing over the file.
  unreadFile_ = false;
  engine.log().Warning("The unread saved file \"" + path.string() + "\" is kept as \"" + kept->string() + "\".", this);
  return true;
}

bool JSONSerializableScriptableObject::Unreadable(const fs::path& path, const std::string& why) {
  engine::Engine::Current().log().Error("Could not read \"" + path.string() + "\", keeping the authored values: " + why,
                                        this);
  // Makes the next AddToSave go through KeepUnreadFile first.
  unreadFile_ = true;
  return false;
}

bool JSONSerializableScriptableObject::LoadOverwrite() {
  engine::Engine& engine = engine::Engine::Current();
  fs::path path = SavePath();
  // With no data directory there is nothing to read, which counts as success and not as a failed
  // load.
  if (path.empty()) return true;
  if (!HasSafeName()) return false;
  // ReadFile is told to refuse a link at the file; the directory above it is tested here.
  if (IsLink(path.parent_path())) {
    engine.log().Warning("\"" + path.parent_path().string() +
                             "\" is a symbolic link, which is not followed; keeping the authored values.",
                         this);
    return false;
  }
  engine::fileio::ReadResult read =
      engine::fileio::ReadFile(path, engine::fileio::kSavedFileLimit, engine::fileio::Links::Refuse);
  switch (read.status) {
    case engine::fileio::ReadStatus::Ok: break;
    case engine::fileio::ReadStatus::Missing:
      if (!newGame_) engine.log().Warning("File \"" + path.string() + "\" not found! Getting default values.", this);
      return true;
    case engine::fileio::ReadStatus::Link:
      engine.log().Warning("Saved file " + read.error +
                               "; keeping the authored values. The next save replaces it by a regular file.",
                           this);
      // Returns without setting `unreadFile_`, so the next save does not move the link aside.
      return false;
    // Every other status, such as an oversized file, marks the file as unread so that its content
    // is kept.
    default: return Unreadable(path, read.error);
  }
  // Must be taken before Overwrite, which writes into this same object; afterwards the authored
  // values could no longer be given to the rules.
  engine::Json authored = engine::JsonWriter::Fields(*this);
  engine::ResourceResolver assets(engine.resources());
  std::string error;
  if (!engine::JsonSerializer::Overwrite(read.text, *this, &assets, error)) return Unreadable(path, error);
  engine::SavedFieldRules rules(*this, std::move(authored), &assets, path.string(), engine.log());
  CheckFields(rules);
  return true;
}

}  // namespace QuendoLibrary
