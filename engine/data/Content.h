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

  std::shared_ptr<DataAsset> LoadShared(std::string_view type, const std::string& name, std::string& error);
  std::shared_ptr<DataAsset> ReadAsset(std::string_view type, const std::string& name, std::string& error);
  std::shared_ptr<DataAsset> ReadTemplate(const std::string& name, std::string& error);
  // The file of an asset and the type folder it lies in.
  bool FindAssetFile(std::string_view type, const std::string& name, std::filesystem::path& file,
                     std::string& folderType, std::string& error) const;
  bool ReadDocument(const std::filesystem::path& file, Json& document, std::string& error) const;
  void Commit();

  Engine& engine_;
  std::shared_ptr<const TypeRegistry> registry_;
  std::filesystem::path directory_;
  std::vector<std::shared_ptr<DataAsset>> pending_;  // read in the current outermost load
  std::map<std::filesystem::path, SceneDocument> scenes_;
  int depth_ = 0;
  bool failed_ = false;
};

}  // namespace engine
