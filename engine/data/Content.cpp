/*
 * Turns JSON files under one directory into scenes, data assets and templates, and reads them
 * again after an edit. Loads nest: a reader that meets a reference calls Resolve, which loads the
 * named asset one level deeper. The pending list, the depth and the failure flag are shared by the
 * nested calls, and the outermost one commits the whole list to the engine's resources or drops
 * it. Edits are first read as a scratch copy, then applied in place to the loaded object, with its
 * earlier values kept for a restore.
 */
#include "engine/data/Content.h"

#include <array>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/io/FileIO.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentFieldRules.h"
#include "engine/data/FileTemplate.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/LayerMatrixReader.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "engine/data/SceneFileSource.h"
#include "engine/data/TypeRegistry.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
constexpr std::string_view kTemplateType = "ObjectTemplate";
std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

Content::Content(Engine& engine, std::shared_ptr<const TypeRegistry> registry, fs::path directory)
    : engine_(engine), registry_(std::move(registry)), directory_(std::move(directory)) {}

// The content has to be owned by a shared_ptr, as it is here, because ReadTemplate hands
// shared_from_this() to each template it makes.
std::shared_ptr<Content> Content::Install(Engine& engine, std::shared_ptr<const TypeRegistry> registry,
                                          fs::path directory) {
  auto content = std::make_shared<Content>(engine, std::move(registry), directory);
  engine.SetContentDirectory(directory);
  engine.scenes().AddSource(std::make_shared<SceneFileSource>(content));
  std::weak_ptr<Content> weak = content;
  // Once the content is gone the loader returns null without logging. Otherwise a failure is
  // logged here, since the returned pointer can't carry the reason.
  engine.resources().SetLoader([weak](const std::string& type, const std::string& name) -> std::shared_ptr<DataAsset> {
    auto self = weak.lock();
    if (!self) return nullptr;
    std::string error;
    std::shared_ptr<DataAsset> asset = self->LoadShared(type, name, error);
    if (!asset) self->engine_.log().Error("Data asset " + Quote(name) + " could not be loaded: " + error);
    return asset;
  });
  // The loader holds the content weakly; the scene source keeps it alive with the engine.
  return content;
}

fs::path Content::ScenePath(const std::string& name) const { return directory_ / "scenes" / (name + ".json"); }

// A name the plain-name check refuses is not looked up on disk. With the error code overload, a
// path that can't be examined counts as no scene instead of throwing.
bool Content::HasScene(const std::string& name) const {
  std::error_code ec;
  return fileio::IsPlainFileName(name) && fs::is_regular_file(ScenePath(name), ec);
}

// A missing scenes folder sets the error code at once and gives an empty list; an error while
// stepping ends it with the names found so far. The order is that of the directory iteration,
// which is unspecified.
std::vector<std::string> Content::SceneNamesIn(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory / "scenes", ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (file.extension() == ".json" && it->is_regular_file(ec)) names.push_back(file.stem().string());
  }
  return names;
}

namespace {
bool ReadText(const fs::path& file, std::string& text, std::string& error) {
  fileio::ReadResult read = fileio::ReadFile(file, fileio::kContentFileLimit, fileio::Links::Follow);
  if (!read.ok()) {
    error = read.error;
    return false;
  }
  text = std::move(read.text);
  return true;
}

bool ParseText(const fs::path& file, const std::string& text, Json& document, std::string& error) {
  std::string why;
  if (json::Parse(text, document, why, true)) return true;
  error = file.string() + ": " + why;
  return false;
}
}  // namespace

bool Content::ReadDocument(const fs::path& file, Json& document, std::string& error) const {
  std::string text;
  return ReadText(file, text, error) && ParseText(file, text, document, error);
}

// The file is read on every call and only the parse is saved. The result points into the map,
// where adding other scenes doesn't move it, but a later read of the same file with different text
// overwrites it.
const Content::SceneDocument* Content::ReadScene(const fs::path& file, std::string& error) {
  std::string text;
  if (!ReadText(file, text, error)) return nullptr;
  auto cached = scenes_.find(file);
  if (cached != scenes_.end() && cached->second.text == text) return &cached->second;
  SceneDocument doc;
  if (!ParseText(file, text, doc.objects, error)) return nullptr;
  // Which physics layers meet: a key of its own beside the objects, applied once the scene
  // has been built, so a scene that fails changes nothing.
  if (doc.objects.is_object() && doc.objects.contains(LayerMatrixReader::kKey)) {
    doc.layers.emplace();
    if (!LayerMatrixReader::Read(doc.objects[LayerMatrixReader::kKey], *doc.layers, error)) {
      error = file.string() + ": " + error;
      return nullptr;
    }
    // The scene builder is handed this document, so the layer key is taken out once it has been
    // read.
    doc.objects.erase(LayerMatrixReader::kKey);
  }
  doc.text = std::move(text);
  // The cache is written only after the parse and the layer matrix succeed, so a bad file leaves
  // the earlier document in place.
  SceneDocument& kept = scenes_[file];
  kept = std::move(doc);
  return &kept;
}

const Content::SceneDocument* Content::SceneFileOf(const std::string& name, std::string& error) {
  if (!HasScene(name)) {
    error = "there is no scene file " + ScenePath(name).string();
    return nullptr;
  }
  return ReadScene(ScenePath(name), error);
}

bool Content::BuildScene(const std::string& name, Scene& scene, std::string& error) {
  const fs::path file = ScenePath(name);
  const SceneDocument* document = SceneFileOf(name, error);
  if (!document) return false;
  ObjectTreeBuilder builder(engine_, *registry_, *this);
  if (!builder.BuildScene(document->objects, scene, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  // A file without the layer key sets nothing here, and neither does an engine without physics.
  if (document->layers && engine_.physics()) engine_.physics()->SetLayersThatMeet(*document->layers);
  return true;
}

// A loaded asset is found by name alone; the type matters only when a file must be read. The raw
// pointer stays valid after the shared one goes because the pending list or the engine's resources
// hold the asset.
DataAsset* Content::LoadAsset(std::string_view type, const std::string& name, std::string& error) {
  if (DataAsset* found = engine_.resources().Find(name)) return found;
  return LoadShared(type, name, error).get();
}

// Example: a refers to b and b back to a. Reading a at depth 1 puts it in the pending list, b is
// read at depth 2, and its reference to a is answered from that list. Back at depth 0 both are
// committed together. Had b failed, the flag would drop a as well, even if a's own read had
// succeeded.
std::shared_ptr<DataAsset> Content::LoadShared(std::string_view type, const std::string& name, std::string& error) {
  for (auto& p : pending_)
    if (p->GetName() == name) return p;  // a cycle of references: the asset being read
  ++depth_;
  std::shared_ptr<DataAsset> asset;
  // Depths 1 to 64 may read; the 65th fails.
  if (depth_ > kMaxLoadDepth)
    error = "assets and templates load one another deeper than " + std::to_string(kMaxLoadDepth) + " levels";
  else
    asset = type == kTemplateType ? ReadTemplate(name, error) : ReadAsset(type, name, error);
  if (!asset) failed_ = true;
  if (--depth_ > 0) return asset;
  if (failed_) {
    pending_.clear();
    failed_ = false;
    return nullptr;
  }
  Commit();
  return asset;
}

// The list is emptied before the hooks run, so a hook that loads more assets starts with a fresh
// one. All assets are added before the first OnLoaded, so each hook can find the others by name.
void Content::Commit() {
  std::vector<std::shared_ptr<DataAsset>> done;
  done.swap(pending_);
  for (auto& a : done) engine_.resources().Add(a);
  for (auto& a : done) a->OnLoaded();
}

// The folder of the asked type wins outright. Otherwise every type folder is searched and exactly
// one must hold the name: asked for type Item, a file assets/Weapon/sword.json gives the folder
// type Weapon. The output paths are meaningful only when this returns true.
bool Content::FindAssetFile(std::string_view type, const std::string& name, fs::path& file, std::string& folderType,
                            std::string& error) const {
  if (!fileio::IsPlainFileName(name)) {
    error = Quote(name) + " is not a plain file name";
    return false;
  }
  fs::path assets = directory_ / "assets";
  std::error_code ec;
  if (fileio::IsPlainFileName(std::string(type)) && fs::is_regular_file(assets / type / (name + ".json"), ec)) {
    file = assets / type / (name + ".json");
    folderType = type;
    return true;
  }
  // A field of a base type: the asset lies in the folder of its own type.
  int found = 0;
  for (fs::directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec)) {
    fs::path candidate = it->path() / (name + ".json");
    if (it->is_directory(ec) && fs::is_regular_file(candidate, ec)) {
      ++found;
      file = candidate;
      folderType = it->path().filename().string();
    }
  }
  if (found == 1) return true;
  error = found == 0 ? "there is no data asset file " + (assets / type / (name + ".json")).string()
                     : "more than one data asset is named " + Quote(name);
  return false;
}

std::shared_ptr<DataAsset> Content::ReadAsset(std::string_view type, const std::string& name, std::string& error) {
  const TypeInfo* info = registry_->Find(type);
  // A type may have its own file reader. When that returns null, the search for a JSON file goes
  // on below.
  if (info && info->readFile && fileio::IsPlainFileName(name))
    if (std::shared_ptr<DataAsset> own = info->readFile(engine_, directory_, name)) {
      own->SetName(name);
      pending_.push_back(own);
      return own;
    }
  fs::path file;
  std::string folderType;
  Json document;
  if (!FindAssetFile(type, name, file, folderType, error) || !ReadDocument(file, document, error)) return nullptr;
  std::shared_ptr<DataAsset> asset = registry_->CreateAsset(folderType);
  if (!asset) {
    error = file.string() + ": unknown data asset type " + Quote(folderType);
    return nullptr;
  }
  const TypeInfo* wanted = registry_->Find(type);
  // The asset was created as its folder's type, which may differ from the one asked for, so it is
  // tested against the latter when that type is registered with a test.
  if (wanted && wanted->isA && !wanted->isA(asset.get())) {
    error = file.string() + ": the asset is a " + folderType + ", not a " + std::string(type);
    return nullptr;
  }
  // The name and the pending entry must be in place before the fields are read: a reference back
  // to this asset is matched by name in that list, and would otherwise start another read of the
  // same file.
  asset->SetName(name);
  pending_.push_back(asset);
  // Recorded before the fields are checked, which is why ReloadAsset puts the earlier copy back
  // when the new file fails.
  authored_[file] = document;
  JsonReader reader(document, ReadOptions{true, this});
  if (!reader.ReadFields(*asset)) {
    error = file.string() + ": " + reader.error();
    return nullptr;
  }
  ContentFieldRules rules;
  asset->CheckFields(rules);
  if (!rules.ok()) {
    error = file.string() + ": " + rules.error();
    return nullptr;
  }
  return asset;
}

std::shared_ptr<DataAsset> Content::ReadTemplate(const std::string& name, std::string& error) {
  if (!fileio::IsPlainFileName(name)) {
    error = Quote(name) + " is not a plain file name";
    return nullptr;
  }
  fs::path file = directory_ / "templates" / (name + ".json");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = "there is no template file " + file.string();
    return nullptr;
  }
  Json document;
  if (!ReadDocument(file, document, error)) return nullptr;
  auto tmpl = std::make_shared<FileTemplate>(name, file.string(), std::move(document), shared_from_this());
  // Pending before the check, so that a reference back to this template met during it finds this
  // object.
  pending_.push_back(tmpl);
  if (!tmpl->Check(error)) return nullptr;
  return tmpl;
}

// Scene objects are refused because assets outlive any scene. A template reference is loaded as a
// template whatever type the field names.
Object* Content::Resolve(const ReferenceForm& ref, std::string_view typeName, FieldVisitor::TypeTest /*isA*/,
                         std::string& error) {
  if (ref.kind == ReferenceForm::Kind::Object || ref.kind == ReferenceForm::Kind::Id) {
    error = "a data asset cannot refer to scene objects";
    return nullptr;
  }
  std::string_view type = ref.kind == ReferenceForm::Kind::Template ? kTemplateType : typeName;
  // The inner reason goes to its own string so that this level can put the asset's name in front
  // of it.
  std::string why;
  DataAsset* asset = LoadAsset(type, ref.key, why);
  if (!asset) error = "data asset " + Quote(ref.key) + ": " + why;
  return asset;
}

bool Content::CheckScene(const std::string& name, std::string& error) {
  const fs::path file = ScenePath(name);
  const SceneDocument* document = SceneFileOf(name, error);
  if (!document) return false;
  // As a failed load does: the objects go without any of their hooks having run.
  Scene scratch(engine_, name);
  // The hold spans both the build and the destruction; the scratch objects must be gone before it
  // is released. Assets the scene refers to are loaded as usual and stay loaded.
  engine_.HoldConstruction();
  ObjectTreeBuilder builder(engine_, *registry_, *this);
  const bool ok = builder.BuildScene(document->objects, scratch, error);
  for (SceneObject* root : scratch.rootObjects()) engine_.DestroyImmediate(root);
  engine_.ReleaseConstruction();
  if (!ok) error = file.string() + ": " + error;
  return ok;
}

// From depth 0, the read runs at depth 1 and the assets it refers to load at depth 2, so their
// LoadShared calls return without committing. Once the scratch copy is erased, the rest is
// committed here, or left to the enclosing load if there is one.
template <class Read>
std::shared_ptr<DataAsset> Content::ReadAside(Read read, std::string& error) {
  // One level deeper than any load, so that nothing read on the way is committed before
  // the scratch copy is taken out of the pending list.
  ++depth_;
  std::shared_ptr<DataAsset> scratch = depth_ > kMaxLoadDepth ? nullptr : read();
  --depth_;
  if (scratch) std::erase(pending_, scratch);
  // The scratch copy can be complete while something it refers to failed; the flag catches that
  // and everything pending is dropped.
  if (!scratch || failed_) {
    if (scratch) error = "an asset or template it refers to could not be loaded";
    pending_.clear();
    failed_ = false;
    return nullptr;
  }
  if (depth_ == 0) Commit();
  return scratch;
}

std::optional<Content::Reloaded> Content::ReloadTemplate(const std::string& name, std::string& error) {
  auto scratch = ReadAside([&] { return ReadTemplate(name, error); }, error);
  if (!scratch) return std::nullopt;
  // A resource of this name that is not a file template counts as not loaded.
  auto* loaded = dynamic_cast<FileTemplate*>(engine_.resources().Find(name));
  if (!loaded) return Reloaded::NotLoaded;
  // One earlier entry is kept per template, so a second edit replaces what a restore would bring
  // back. The document is swapped inside the loaded object, so existing pointers to it see the new
  // entry.
  previousTemplates_[name] = loaded->document();
  loaded->ReplaceDocument(static_cast<FileTemplate&>(*scratch).document());
  return Reloaded::Applied;
}

// The kept entry is used up, so a second call without a new edit does nothing.
void Content::RestoreTemplate(const std::string& name) {
  auto previous = previousTemplates_.find(name);
  auto* loaded = dynamic_cast<FileTemplate*>(engine_.resources().Find(name));
  if (previous == previousTemplates_.end() || !loaded) return;
  loaded->ReplaceDocument(std::move(previous->second));
  previousTemplates_.erase(previous);
}

std::optional<Content::Reloaded> Content::ReloadAsset(const std::string& type, const std::string& name,
                                                      std::string& error) {
  fs::path file;
  std::string folderType;
  if (!FindAssetFile(type, name, file, folderType, error)) return std::nullopt;
  // Without an earlier read the baseline is an empty object, and every key in the new file counts
  // as changed.
  const Json before = authored_.count(file) ? authored_[file] : Json::object();
  // The whole new file must load on its own first, with every rule of the asset.
  if (!ReadAside([&] { return ReadAsset(folderType, name, error); }, error)) {
    authored_[file] = before;
    return std::nullopt;
  }
  DataAsset* loaded = engine_.resources().Find(name);
  const Json& after = authored_[file];
  if (!loaded || !after.is_object()) return Reloaded::NotLoaded;

  // Example: the file had price 5 and level 1, the run has raised level to 4, and the edit sets
  // price to 8. Only price is applied and level stays 4. A key deleted from the file is not in the
  // new document, so the asset keeps its value.
  Json changed = Json::object();
  for (const auto& [key, value] : after.items())
    if (!before.contains(key) || before[key] != value) changed[key] = value;
  if (changed.empty()) {
    previousAssets_.erase(name);  // saved again as it was: nothing to take back
    return Reloaded::Applied;
  }
  // Taken before anything is applied; it serves both the undo below and a later RestoreAsset.
  const Json kept = JsonWriter::Fields(*loaded);
  JsonReader reader(changed, ReadOptions{true, this});
  ContentFieldRules rules;
  // The rules are checked on the loaded asset itself, since new and kept values may each be fine
  // yet clash together.
  if (reader.ReadFields(*loaded)) loaded->CheckFields(rules);
  if (reader.error().empty() && rules.ok()) {
    previousAssets_[name] = {file, kept, before};
    loaded->OnEdited();
    return Reloaded::Applied;
  }
  error = file.string() + ": " + (reader.error().empty() ? rules.error() : reader.error()) +
          " (with the values of the run kept for the keys the edit left alone)";
  // A failed read may have set some fields already, so all the kept values are written back. The
  // baseline goes back too, so the next edit is compared with the file the asset's values came
  // from.
  JsonReader undo(kept, ReadOptions{false, this});
  undo.ReadFields(*loaded);
  authored_[file] = before;
  return std::nullopt;
}

// Writes back every value kept at the edit, including over changes the run has made since, and
// calls OnEdited as an applied edit does. The old baseline returns with them, so reloading the
// same file finds its changes again.
void Content::RestoreAsset(const std::string& name) {
  auto previous = previousAssets_.find(name);
  DataAsset* loaded = engine_.resources().Find(name);
  if (previous == previousAssets_.end() || !loaded) return;
  JsonReader undo(previous->second.values, ReadOptions{false, this});
  undo.ReadFields(*loaded);
  loaded->OnEdited();
  authored_[previous->second.file] = std::move(previous->second.authored);
  previousAssets_.erase(previous);
}

}  // namespace engine
