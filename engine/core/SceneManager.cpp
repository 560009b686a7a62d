/*
 * Builds scenes by name from a list of sources and tears them down through the engine. LoadScene
 * builds at once; asynchronous requests wait in a first-in, first-out queue that ProcessOperations
 * works through, ending in the same Build. The active scene is one of the loaded scenes or null,
 * and passes to the oldest remaining one when its scene goes. The persistent scene is kept outside
 * the loaded list, so unloading by name cannot reach it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      codeScenes_(std::make_shared<SceneLibrary>()),
      persistent_(std::make_unique<Scene>(engine, kPersistentSceneName)) {
  // First in the list, so a source added later wins over it for the same name.
  sources_.push_back(codeScenes_);
}

SceneManager::~SceneManager() = default;

void SceneManager::AddSource(std::shared_ptr<SceneSource> source) { sources_.push_back(std::move(source)); }

bool SceneManager::HasScene(const std::string& name) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](auto& s) { return s->HasScene(name); });
}

std::vector<std::string> SceneManager::SceneNames() const {
  std::vector<std::string> names;
  for (auto& s : sources_) {
    std::vector<std::string> own = s->SceneNames();
    names.insert(names.end(), own.begin(), own.end());
  }
  // unique only drops neighbouring duplicates, so the names are sorted first: B, A, A becomes A,
  // B.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

Scene* SceneManager::Build(const std::string& name) {
  SceneSource* source = nullptr;
  for (auto& s : sources_)
    if (s->HasScene(name)) source = s.get();  // later sources override earlier ones
  if (!source) {
    engine_.log().Warning("Scene \"" + name + "\" could not be loaded: there is no scene of that name.");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(engine_, name);
  Scene* raw = scene.get();
  // Listed before it is built, so lookups by name already find it during BuildScene; the failure
  // path has to take it out again.
  loaded_.push_back(std::move(scene));
  if (!active_) active_ = raw;
  // Each way out below must release this hold. On failure that happens only after the half-built
  // objects are destroyed.
  engine_.HoldConstruction();
  std::string error;
  bool ok = source->BuildScene(name, *raw, engine_, error);
  if (!ok) {
    // Discard the half-built scene without running any hook of it.
    engine_.log().Error("Scene \"" + name + "\" could not be loaded: " + error);
    if (firstLoadFailure_.empty()) firstLoadFailure_ = "scene \"" + name + "\" could not be loaded: " + error;
    for (SceneObject* root : raw->rootObjects()) engine_.DestroyImmediate(root);
    loaded_.erase(std::find_if(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.get() == raw; }));
    if (active_ == raw) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    engine_.ReleaseConstruction();
    return nullptr;
  }
  engine_.ReleaseConstruction();
  engine_.log().Info("Scene \"" + name + "\" loaded");
  return raw;
}

Scene* SceneManager::LoadScene(const std::string& name) { return Build(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Load, name);
  // A request made in frame 10 is ready from frame 11. Frame counts do not run backwards, so
  // checking the front of the queue is enough.
  pending_.push_back({op, engine_.time().frameCount() + 1, {}, nullptr});
  return op;
}

bool SceneManager::Claimed(const Scene* scene) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.target.Get() == scene; });
}

bool SceneManager::Claimed(const AsyncOperation* load) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.targetLoad.get() == load; });
}

// Each request claims its own target, so two unloads of a name loaded twice take both copies, the
// oldest first, and a third fails unless a load of that name is pending.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Unload, name);
  const int64_t ready = engine_.time().frameCount() + 1;
  for (auto& s : loaded_)
    if (s->name() == name && !Claimed(s.get())) {
      pending_.push_back({op, ready, Ref<Scene>(s.get()), nullptr});
      return op;
    }
  // A load still on its way (a level skipped before it arrived) goes once it is in.
  for (const Pending& p : pending_)
    if (p.op->kind() == AsyncOperation::Kind::Load && p.op->sceneName() == name && !Claimed(p.op.get())) {
      std::shared_ptr<AsyncOperation> load = p.op;
      // The load stands earlier in the queue, so it has finished by the time this entry asks it
      // for its scene. If it failed, the scene is null and the unload fails as well.
      pending_.push_back({op, ready, {}, std::move(load)});
      return op;
    }
  engine_.log().Warning("Scene \"" + name + "\" could not be unloaded: it is not loaded.");
  op->Fail();
  return op;
}

void SceneManager::ProcessOperations(int64_t frame) {
  // Operations requested while these run (by hooks of a loaded scene) wait for a later frame.
  while (!pending_.empty() && pending_.front().readyFrame <= frame) {
    // Copied and removed before it runs, because hooks may add to the queue or clear it meanwhile.
    Pending p = pending_.front();
    pending_.pop_front();
    if (p.op->kind() == AsyncOperation::Kind::Load)
      CompleteLoad(*p.op);
    else
      CompleteUnload(*p.op, p.targetLoad ? p.targetLoad->scene() : p.target.Get());
  }
}

void SceneManager::CompleteLoad(AsyncOperation& op) {
  Scene* scene = Build(op.sceneName());
  if (scene)
    op.Complete(scene);
  else
    op.Fail();
}

void SceneManager::CompleteUnload(AsyncOperation& op, Scene* scene) {
  if (!scene) {
    op.Fail();
    return;
  }
  // rootObjects returns a list of its own, so destroying objects does not disturb the loop.
  for (SceneObject* root : scene->rootObjects()) engine_.DestroyImmediate(root);
  // Hooks may have loaded or unloaded scenes in the meantime; find it again.
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == loaded_.end()) {
    op.Fail();
    return;
  }
  // Holds the scene until the function returns, so active_ has moved off it before it is
  // destroyed.
  std::unique_ptr<Scene> dead = std::move(*it);
  loaded_.erase(it);
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  engine_.log().Info("Scene \"" + op.sceneName() + "\" unloaded");
  op.Complete(nullptr);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  // Searched from the back: of several scenes with one name, the latest loaded is returned.
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
    if ((*it)->name() == name) return it->get();
  return nullptr;
}

Scene* SceneManager::GetActiveScene() const { return active_; }

// Accepts only scenes in the loaded list; null and the persistent scene are refused and leave the
// active scene as it was.
bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene) return false;
  bool loaded = std::any_of(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
  if (!loaded) return false;
  active_ = scene;
  return true;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

std::vector<Scene*> SceneManager::allScenes() const {
  auto out = loadedScenes();
  out.push_back(persistent_.get());
  return out;
}

// Moves the whole tree the object belongs to, from its root down, even when called on a child.
void SceneManager::MarkPersistent(SceneObject& object) {
  SceneObject* root = &object.transform().root().gameObject();
  if (root->scene() == persistent_.get()) return;
  std::vector<SceneObject*> subtree{root};
  // The list grows while it is walked, so it is indexed; iterators would be invalidated by
  // push_back.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
  for (SceneObject* o : subtree) {
    persistent_->Adopt(o->scene()->Release(o));
    // Set last, since the line above still needs the old scene to release the object from.
    o->scene_ = persistent_.get();
  }
}

void SceneManager::UnloadAll() {
  pending_.clear();
  // Takes the newest scene first and looks at the list afresh each turn, so a scene loaded by a
  // hook during teardown is unloaded too. The persistent scene is emptied last but itself stays.
  while (!loaded_.empty()) {
    Scene* scene = loaded_.back().get();
    for (SceneObject* root : scene->rootObjects()) engine_.DestroyImmediate(root);
    loaded_.erase(std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; }));
  }
  active_ = nullptr;
  for (SceneObject* root : persistent_->rootObjects()) engine_.DestroyImmediate(root);
}

}  // namespace engine
