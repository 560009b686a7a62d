#pragma once
// The engine: owns time, random numbers, the log, preferences, resources, scenes and the
// modules of the main loop, and runs that loop (RunFrame). All engine state lives here;
// tests create their own Engine. Engine::Current() is the one static meeting point through
// which the game's static accessors reach the running engine and its per-run state.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/HookLists.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateStore.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class ObjectTemplate;
class Prefs;
class Random;
class Resources;
class SaveStatus;
class SceneObject;
class Scene;

struct EngineConfig {
  std::filesystem::path dataDirectory;  // empty: nothing is persisted (prefs in memory)
  uint32_t seed = 5489u;
  bool consoleLog = true;

  // Nothing persisted, nothing printed: the engine of a test or a benchmark.
  static EngineConfig Quiet() {
    EngineConfig c;
    c.consoleLog = false;
    return c;
  }
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently constructed and not yet destroyed, whatever order engines
  // are destroyed in. Asserts there is one.
  static Engine& Current();
  static Engine* TryCurrent();

  // The run's shared state of type T, made on first use and kept until this engine goes:
  // what the game calls static (level lists, singleton instances, ...) lives here.
  template <class T>
  T& state() {
    return states_.Get<T>();
  }
  friend StateStore& StatesOf(Engine& engine);

  Time& time() { return time_; }
  Random& random() { return *random_; }
  Log& log() { return log_; }
  Prefs& prefs() { return *prefs_; }
  // The files whose latest write failed: progress that would be lost if the run ended now.
  SaveStatus& saves() { return *saves_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return scenes_; }
  const std::filesystem::path& dataDirectory() const { return config_.dataDirectory; }
  void SetContentDirectory(std::filesystem::path dir) { contentDirectory_ = std::move(dir); }
  const std::filesystem::path& contentDirectory() const { return contentDirectory_; }

  // Loop modules (none by default: a bare engine runs only components and tasks).
  // This frame's pointer and key state, written by the input source.
  Input& input() { return inputState_; }
  void SetInputSource(std::unique_ptr<InputSystem> s) { input_ = std::move(s); }
  void SetPhysics(std::unique_ptr<PhysicsSystem> s) { physics_ = std::move(s); }
  void SetTweens(std::unique_ptr<TweenSystem> s) { tweens_ = std::move(s); }
  void SetAudio(std::unique_ptr<AudioModule> s) { audio_ = std::move(s); }
  void SetRenderer(std::unique_ptr<RenderModule> s) { renderer_ = std::move(s); }
  InputSystem* inputSource() const { return input_.get(); }
  PhysicsSystem* physics() const { return physics_.get(); }
  TweenSystem* tweens() const { return tweens_.get(); }
  AudioModule* audio() const { return audio_.get(); }
  RenderModule* renderer() const { return renderer_.get(); }

  // --- objects ----------------------------------------------------------------------
  // A new active object in `scene` (the active scene when none), optionally under a parent
  // (then in the parent's scene).
  SceneObject& CreateObject(const std::string& name, Scene* scene = nullptr, Transform* parent = nullptr);
  // Instantiates a template at a world position and rotation, optionally under a parent.
  // Returns none (with an error in the log) when the template's content is bad.
  SceneObject* Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Deferred to the end of the frame; from then on every reference reads as none.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(SceneObject* object);
  void DestroyImmediate(Component* component);
  void DontDestroyOnLoad(SceneObject& object) { scenes_.MarkPersistent(object); }

  // While construction is held, added components wait for their created and enabled hooks
  // until the outermost hold is released (scene loading, instantiation), so that their
  // fields are set first.
  void HoldConstruction() { ++constructionHolds_; }
  void ReleaseConstruction();

  // Lookups by type go through per-type lists (ComponentRegistry), never a scan of every
  // component, so they are cheap enough for every frame.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto list = registry_.OfType<T>();
    for (Component* c : list.components())
      if (includeInactive || c->isActiveAndEnabled()) return Cast<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    auto list = registry_.OfType<T>();
    for (Component* c : list.components())
      if (includeInactive || c->isActiveAndEnabled()) out.push_back(Cast<T>(c));
    return out;
  }
  // Every live T, active or not, in creation order, without copying. Valid until a
  // component of that type is added or goes.
  template <class T>
  ComponentsOf<T> ComponentsOfType() const {
    return registry_.OfType<T>();
  }
  // Every live component in creation order (entries may be none after destruction).
  const std::vector<Component*>& components() const { return registry_.all(); }

  // --- the main loop ----------------------------------------------------------------
  // Runs one frame of `unscaledDelta` seconds, every phase in its order (see RunFrame in
  // Engine.cpp). Returns false when the input asked to quit. The platform's main loop
  // driver calls it once per frame.
  bool RunFrame(float unscaledDelta);
  // The app went to the background (true) or came back (false).
  void SetPaused(bool paused);
  // Orderly exit: paused, then quitting, then every scene unloaded. Runs once.
  void Shutdown();
  bool isShutDown() const { return shutDown_; }
  // How many times an object's layer has changed in this run (SceneObject::SetLayer).
  uint64_t layerChanges() const { return layerChanges_; }
  // How many times a component joined or left an object, or an object with its components
  // went, in this run (SceneObject).
  uint64_t componentChanges() const { return componentChanges_; }
  bool isQuitting() const { return quitting_; }

 private:
  friend class SceneObject;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  void Awaken(Component* c);
  void RunCreatedAndEnabled(Component* c);
  void RunFirstFrameHooks();
  void RunFixedSteps();
  template <class Hook>
  void ForEachDue(HookList& list, Hook hook);
  void PollTasks();
  void ProcessDestroyQueue();

  // First member, so the run's state outlives everything that may use it while going.
  StateStore states_;
  EngineConfig config_;
  std::filesystem::path contentDirectory_;
  Time time_;
  Input inputState_;
  // Held apart so that this header need not include them.
  std::unique_ptr<Random> random_;
  Log log_;
  std::unique_ptr<SaveStatus> saves_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Resources> resources_;
  SceneManager scenes_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<AudioModule> audio_;
  std::unique_ptr<RenderModule> renderer_;

  // A lazily built index: lookups from const code may add a type's list.
  mutable ComponentRegistry registry_;
  HookLists hookLists_;
  std::vector<Ref<Component>> pendingCreated_;
  std::vector<Ref<Object>> destroyQueue_;
  int constructionHolds_ = 0;
  uint64_t layerChanges_ = 0;
  uint64_t componentChanges_ = 0;
  float fixedAccumulator_ = 0;
  bool shutDown_ = false;
  bool quitting_ = false;
  // Live engines form a list, newest last, so any one can leave it.
  Engine* previous_ = nullptr;
  Engine* next_ = nullptr;
};

}  // namespace engine
