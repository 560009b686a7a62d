#pragma once
// The game's content folder: scenes, data assets and object templates as JSON files.
//
//   scenes/<Scene name>.json        {"objects":[...]}            (see ObjectTreeBuilder.h)
//   assets/<Type>/<Asset name>.json {"field":value,...}          the asset's fields
//   templates/<Template name>.json  one object entry without name, position or rotation
//
// Asset names are unique across types: a reference names an asset by name alone, and a
// field of a base type finds the asset in whichever type folder holds it. Loading an asset
// loads the assets it references; either all of them load or none is kept. Every asset
// lives for the rest of the run, shared by every holder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/data/Json.h"
#include "engine/data/ReferenceResolver.h"

namespace engine {

class Engine;
class Scene;
class TypeRegistry;

class Content final : public ReferenceResolver, public std::enable_shared_from_this<Content> {
 public:
  // Deepest chain of assets and templates that load one another (a refers to b, which
  // refers to c...); a longer one fails with an error instead of exhausting the stack.
  static constexpr int kMaxLoadDepth = 64;

  Content(Engine& engine, std::shared_ptr<const TypeRegistry> registry, std::filesystem::path directory);

  // Makes `engine` take its scenes (over any built by code), named resources and templates
  // from `directory`.
  static std::shared_ptr<Content> Install(Engine& engine, std::shared_ptr<const TypeRegistry> registry,
                                          std::filesystem::path directory);

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path ScenePath(const std::string& name) const;
  bool HasScene(const std::string& name) const;
  // The scenes of a content folder: the names of the files scenes/<name>.json.
  static std::vector<std::string> SceneNamesIn(const std::filesystem::path& directory);
  bool BuildScene(const std::string& name, Scene& scene, std::string& error);

  // The data asset (or, for the type "ObjectTemplate", the template) of that name, loaded
  // now if it is not yet among the engine's resources. None with `error` set on failure.
  DataAsset* LoadAsset(std::string_view type, const std::string& name, std::string& error);

  // Builds the scene onto a scratch scene of its own and throws it away without running a
  // hook or changing the physics layers: true when loading it now would succeed.
  bool CheckScene(const std::string& name, std::string& error);

  // What an edit of a content file did to what is loaded.
  enum class Reloaded {
    NotLoaded,  // nothing of the run holds it: the new file was only checked
    Applied,    // the loaded template or asset now holds the new file's values
  };
  // Reads the edited template file and, when the run holds the template, makes it build the
  // new entry. None, with `error` set, when the new file is bad; the old entry then stays.
  std::optional<Reloaded> ReloadTemplate(const std::string& name, std::string& error);
  // Takes the template's previous entry back after an edit that broke a scene using it.
  void RestoreTemplate(const std::string& name);
  // Reads the edited data asset file and, when the run holds the asset, applies to it the
  // keys whose values the edit changed. Keys the edit left alone keep the asset's values of
  // the run, so a saved asset keeps the player's progress (balances, levels) unless the edit
  // changed that very key. None, with `error` set, when the new file is bad or its values
  // break the asset's rules together with the kept ones; the asset then stays as it was.
  std::optional<Reloaded> ReloadAsset(const std::string& type, const std::string& name, std::string& error);
  // Takes the asset's values from before its latest edit back after an edit that broke a
  // scene using it.
  void RestoreAsset(const std::string& name);

  Object* Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest isA,
                  std::string& error) override;
  const TypeRegistry* registry() const override { return registry_.get(); }
  Engine& engine() const { return engine_; }

 private:
  // A scene file as last read: its text, its objects and its layer matrix. A level is loaded
  // again and again in a run; while its file reads the same, it is not parsed again.
  struct SceneDocument {
    std::string text;
    Json objects;
    std::optional<std::array<uint32_t, 32>> layers;
  };
  const SceneDocument* ReadScene(const std::filesystem::path& file, std::string& error);
  // The read document of the scene `name`, or none with `error` saying why (no such file too).
  const SceneDocument* SceneFileOf(const std::string& name, std::string& error);

  std::shared_ptr<DataAsset> LoadShared(std::string_view type, const std::string& name, std::string& error);
  std::shared_ptr<DataAsset> ReadAsset(std::string_view type, const std::string& name, std::string& error);
  std::shared_ptr<DataAsset> ReadTemplate(const std::string& name, std::string& error);
  // The file of an asset and the type folder it lies in.
  bool FindAssetFile(std::string_view type, const std::string& name, std::filesystem::path& file,
                     std::string& folderType, std::string& error) const;
  bool ReadDocument(const std::filesystem::path& file, Json& document, std::string& error) const;
  void Commit();
  // Runs `read` as an outermost load of its own whose result is not kept: assets it loads
  // on the way are committed when it succeeds, `scratch` (what it read) never is.
  template <class Read>
  std::shared_ptr<DataAsset> ReadAside(Read read, std::string& error);

  Engine& engine_;
  std::shared_ptr<const TypeRegistry> registry_;
  std::filesystem::path directory_;
  std::vector<std::shared_ptr<DataAsset>> pending_;  // read in the current outermost load
  std::map<std::filesystem::path, SceneDocument> scenes_;
  // Each asset file as last read, so an edit can tell which of its keys it changed.
  std::map<std::filesystem::path, Json> authored_;
  // Each template's entry before its latest edit (for RestoreTemplate).
  std::map<std::string, Json> previousTemplates_;
  // Each edited asset's values and authored file before its latest edit (for RestoreAsset).
  struct PreviousAsset {
    std::filesystem::path file;
    Json values, authored;
  };
  std::map<std::string, PreviousAsset> previousAssets_;
  int depth_ = 0;
  bool failed_ = false;
};

}  // namespace engine
