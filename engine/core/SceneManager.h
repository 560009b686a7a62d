#pragma once
// Scenes by name: asynchronous additive loads and unloads that complete at the end of a
// later frame, lookup of loaded scenes, the active scene (which receives objects created
// at run time), and a scene for objects that survive scene loads and unloads.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneSource.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

class SceneManager {
 public:
  static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void AddSource(std::shared_ptr<SceneSource> source);
  SceneLibrary& codeScenes() { return *codeScenes_; }
  bool HasScene(const std::string& name) const;
  // Every scene of every source, sorted, each name once.
  std::vector<std::string> SceneNames() const;

  // Loads at once (the base scene at start-up). Returns none, with a warning, on failure.
  Scene* LoadScene(const std::string& name);
  // The first scene load of this run that failed, with its error; empty while none has.
  const std::string& firstLoadFailure() const { return firstLoadFailure_; }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Unloads the oldest loaded copy of that name that no earlier unload has claimed; with
  // none, the oldest pending load of that name that no unload has claimed, as soon as it
  // completes (in request order, so that scene never runs a frame). With neither, the
  // operation fails at once with a warning.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  // The most recently loaded scene of that name, or none.
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetActiveScene() const;
  bool SetActiveScene(Scene* scene);
  // Loaded scenes in load order (the persistent scene is not among them).
  std::vector<Scene*> loadedScenes() const;
  // Every scene holding objects: the loaded ones, then the persistent one.
  std::vector<Scene*> allScenes() const;
  Scene& persistentScene() { return *persistent_; }
  void MarkPersistent(SceneObject& object);

  // Main loop: completes the operations requested before this frame, in request order.
  void ProcessOperations(int64_t frame);
  // Unloads everything at once (shutdown).
  void UnloadAll();
  bool HasPendingOperations() const { return !pending_.empty(); }

 private:
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    int64_t readyFrame;
    Ref<Scene> target;  // unloads: the scene chosen when the unload was requested,
    std::shared_ptr<AsyncOperation> targetLoad;  // or the pending load whose scene goes
  };
  bool Claimed(const Scene* scene) const;
  bool Claimed(const AsyncOperation* load) const;
  void CompleteLoad(AsyncOperation& op);
  void CompleteUnload(AsyncOperation& op, Scene* target);
  Scene* Build(const std::string& name);

  Engine& engine_;
  std::shared_ptr<SceneLibrary> codeScenes_;
  std::vector<std::shared_ptr<SceneSource>> sources_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::string firstLoadFailure_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::deque<Pending> pending_;
};

}  // namespace engine
