#include "game/persistence/JSONSerializableScriptableObject.h"

#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/ResourceResolver.h"

namespace QuendoLibrary {

std::filesystem::path JSONSerializableScriptableObject::SavePath() const {
  const std::filesystem::path& root = engine::Engine::Current().dataDirectory();
  if (root.empty()) return {};
  return root / _scriptableObjectsDataDirectory / (GetName() + ".json");
}

bool JSONSerializableScriptableObject::HasSafeName() const {
  if (engine::fileio::IsPlainFileName(GetName() + ".json")) return true;
  engine::Engine::Current().log().Warning(
      "Saved data asset name \"" + GetName() + "\" is not a plain file name; its progress is not saved or read.", this);
  return false;
}

bool JSONSerializableScriptableObject::Save() {
  engine::Engine& engine = engine::Engine::Current();
  std::filesystem::path path = SavePath();
  if (path.empty() || !HasSafeName()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    engine.log().Error("Cannot create \"" + path.parent_path().string() + "\": " + ec.message(), this);
    return false;
  }
  std::string error;
  if (engine::fileio::WriteTextAtomic(path, engine::JsonSerializer::ToJson(*this), &error)) return true;
  engine.log().Warning("Could not save \"" + path.string() + "\": " + error, this);
  return false;
}

bool JSONSerializableScriptableObject::LoadOwerwrite() {
  engine::Engine& engine = engine::Engine::Current();
  std::filesystem::path path = SavePath();
  if (path.empty()) return true;
  if (!HasSafeName()) return false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    engine.log().Warning("File \"" + path.string() + "\" not found! Getting default values.", this);
    return true;
  }
  std::string text = engine::fileio::ReadText(path).value_or("");  // unreadable reads as empty
  engine::ResourceResolver assets(engine.resources());
  std::string error;
  if (engine::JsonSerializer::Overwrite(text, *this, &assets, error)) return true;
  engine.log().Error("Could not read \"" + path.string() + "\", keeping the authored values: " + error, this);
  return false;
}

}  // namespace QuendoLibrary
