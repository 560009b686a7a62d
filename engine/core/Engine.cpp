/*
 * Runs the life of objects and components and the frame that drives them. New components pass
 * through Awaken, which runs their created and enabled hooks at once or, while construction is
 * held, queues them for the last release. RunFrame then calls the hooks and modules in a fixed
 * order; Destroy only queues, and the queue is emptied near the end of the frame, after rendering.
 * Hooks may create or destroy objects at nearly any point, so the passes walk by index, re-read
 * sizes and hold queued objects through Ref, which reads as none once its target is gone.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/io/Prefs.h"
#include "engine/math/Random.h"
#include "engine/core/Resources.h"
#include "engine/io/SaveStatus.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Engine* g_current = nullptr;  // the newest live engine; see Engine::Current()
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(std::make_unique<Random>(config_.seed)),
      saves_(std::make_unique<SaveStatus>()),
      prefs_(config_.dataDirectory.empty()
                 ? std::make_unique<Prefs>()
                 : std::make_unique<Prefs>(
                       config_.dataDirectory / Prefs::kFileName,
                       [this](const std::string& message) { log_.Warning(message); }, saves_.get())),
      resources_(std::make_unique<Resources>()),
      scenes_(*this),
      previous_(g_current) {
  prefs_->DeferWrites();  // written once at the end of each frame (RunFrame)
  // Live engines form a doubly linked list, so they may be destroyed in any order. With A, B and C
  // made in turn, destroying B joins A and C and leaves C current; destroying C then makes A
  // current.
  if (previous_) previous_->next_ = this;
  g_current = this;
  if (config_.consoleLog) log_.AddSink(std::make_shared<ConsoleSink>());
}

Engine::~Engine() {
  // Runs while the modules still exist, because the pause, quit and destroyed hooks it calls may
  // use them. It does nothing if the engine was already shut down.
  Shutdown();
  // Modules go before the objects they may still reference.
  renderer_.reset();
  audio_.reset();
  tweens_.reset();
  physics_.reset();
  input_.reset();
  if (previous_) previous_->next_ = next_;
  if (next_) next_->previous_ = previous_;
  if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

Log& LogOf(Engine& engine) { return engine.log(); }
Time& TimeOf(Engine& engine) { return engine.time(); }
Input& InputOf(Engine& engine) { return engine.input(); }
Prefs& PrefsOf(Engine& engine) { return engine.prefs(); }
Random& RandomOf(Engine& engine) { return engine.random(); }
StateStore& StatesOf(Engine& engine) { return engine.states_; }
Engine& CurrentEngine() { return Engine::Current(); }

// --- objects ----------------------------------------------------------------------------

SceneObject& Engine::CreateObject(const std::string& name, Scene* scene, Transform* parent) {
  // A parent's scene overrides the scene passed in; without either, the object goes to the active
  // scene, and failing that to the persistent one.
  if (parent) scene = parent->gameObject().scene();
  if (!scene) scene = scenes_.GetActiveScene();
  if (!scene) scene = &scenes_.persistentScene();
  auto object = std::make_unique<SceneObject>(*this, *scene, name);
  SceneObject& ref = *object;
  scene->Adopt(std::move(object));
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

SceneObject* Engine::Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  // Created hooks wait until the whole template is populated and the root is placed, so they see a
  // complete object. Each way out below must release the hold exactly once.
  HoldConstruction();
  SceneObject& root = CreateObject(tmpl.GetName() + "(Clone)", nullptr, parent);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  std::string error;
  if (!tmpl.Populate(root, error)) {
    log_.Error("Template \"" + tmpl.GetName() + "\" could not be instantiated: " + error);
    // Destroyed before the release, so the queued components of the half-built object are gone by
    // then and their created hooks never run.
    DestroyImmediate(&root);
    ReleaseConstruction();
    return nullptr;
  }
  ReleaseConstruction();
  // A created hook run by the release may already have destroyed the root.
  return root.IsAlive() ? &root : nullptr;
}

void Engine::Destroy(SceneObject* object) {
  // The flag keeps an object from being queued twice. Only the object itself is flagged, not its
  // components, so the passes that skip flagged components still call them until the queue is
  // processed.
  if (!object || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->pendingDestroy_) return;
  component->pendingDestroy_ = true;
  destroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(SceneObject* object) {
  if (!object || !object->IsAlive()) return;
  // Collected breadth first, parents before children: a root R with children A and B, and C under
  // A, gives R, A, B, C. The release loop below walks this backwards: C, B, A, R.
  std::vector<SceneObject*> subtree{object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
  std::vector<Ref<SceneObject>> refs(subtree.begin(), subtree.end());
  for (auto& o : subtree) o->pendingDestroy_ = true;
  // Disabled hooks for the whole subtree first, then destroyed hooks.
  for (auto& r : refs) {
    if (!r) continue;
    for (size_t i = 0; i < r->components_.size(); ++i) r->components_[i]->BeginDestruction();
  }
  for (auto& r : refs) {
    if (!r) continue;
    for (size_t i = 0; i < r->components_.size(); ++i) {
      Component* c = r->components_[i].get();
      // A component whose created hook never ran, such as one on an object that was never active,
      // gets no destroyed hook either.
      if (c->created_) c->OnDestroyed();
      c->MarkDestroyed();
    }
  }
  if (!object->IsAlive()) return;
  object->transform().SetParent(nullptr, true);
  // Children first, so no parent link outlives its target.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    SceneObject* o = it->Get();
    if (!o) continue;
    o->transform().DetachFromParent();
    // Children still attached here were not released with the subtree, for example one that a hook
    // attached after it was collected; they survive without a parent. The list is copied because
    // detaching changes it.
    for (Transform* c : std::vector<Transform*>(o->transform().children())) c->DetachFromParent();
    o->MarkDestroyed();
    std::unique_ptr<SceneObject> owned = o->scene()->Release(o);
    owned.reset();
  }
}

void Engine::DestroyImmediate(Component* c) {
  if (!c || !c->IsAlive()) return;
  c->BeginDestruction();
  if (c->created_) c->OnDestroyed();
  c->MarkDestroyed();
  if (c->owner_) c->owner_->Detach(c).reset();
}

void Engine::Register(Component* c) { registry_.Add(c); }

void Engine::Unregister(Component* c) {
  hookLists_.Leave(*c);
  registry_.Remove(c);
}

void Engine::Awaken(Component* c) {
  if (constructionHolds_ > 0) {
    pendingCreated_.emplace_back(c);
    return;
  }
  RunCreatedAndEnabled(c);
}

void Engine::RunCreatedAndEnabled(Component* c) {
  // On an inactive object nothing is marked, so a later call can still create the component.
  if (c->created_ || !c->owner_->activeInHierarchy()) return;
  // Set before the hook, so that a nested call for the same component returns early, and because
  // SyncEnabledHook runs the enabled hook only on created components. A component that disables
  // itself in OnCreated gets neither the enabled nor the disabled hook.
  c->created_ = true;
  c->OnCreated();
  c->SyncEnabledHook();
}

void Engine::ReleaseConstruction() {
  // Holds nest, and only the outermost release runs the queue. A hook that instantiates a template
  // holds and releases again inside this loop: with A and B queued and A's hook adding D, the
  // inner release skips A, runs B and D and clears the list, which also ends the outer loop.
  if (--constructionHolds_ > 0) return;
  // Hooks run in creation order; hooks that add components append to the list.
  for (size_t i = 0; i < pendingCreated_.size(); ++i) {
    Component* c = pendingCreated_[i].Get();
    if (c) RunCreatedAndEnabled(c);
  }
  pendingCreated_.clear();
}

// --- the main loop ------------------------------------------------------------------------
//
// The phases of one frame are named, in their order, in RunFrame below;
// docs/architecture.md ("One frame") describes each.

template <class Hook>
void Engine::ForEachDue(HookList& list, Hook hook) {
  // Components added during the pass wait for the next one.
  list.ForEach(registry_.all().size(), [&](Component& c) {
    if (c.started_ && !c.pendingDestroy_) hook(c);
  });
}

void Engine::RunFirstFrameHooks() {
  // Components made by a first-frame hook get theirs in the same pass.
  hookLists_.firstFrame.ForEach(static_cast<size_t>(-1), [&](Component& c) {
    if (c.started_ || !c.created_ || !c.enableHookActive_ || c.pendingDestroy_) return;
    // The flag changes before the lists are refreshed and the hook runs, so a nested pass cannot
    // give the component a second first frame.
    c.started_ = true;
    hookLists_.Refresh(c);
    c.OnFirstFrame();
  });
}

void Engine::RunFixedSteps() {
  const float fixed = time_.fixedDeltaTime();
  // The remainder carries over to later frames: with a step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01, and the next such frame runs three. A frame shorter than the step may
  // run none.
  fixedAccumulator_ += time_.deltaTime();
  // Tolerance for float drift: 0.02 accumulated from 1/30 frames must not lose a step.
  while (fixedAccumulator_ >= fixed - 1e-6f) {
    fixedAccumulator_ -= fixed;
    time_.BeginFixedStep();
    // Step hooks run before the simulation, so what they change counts in the same step.
    ForEachDue(hookLists_.physicsStep, [](Component& c) { c.OnPhysicsStep(); });
    if (physics_) physics_->Step(fixed);
    time_.EndFixedStep();
  }
}

void Engine::PollTasks() {
  hookLists_.tasks.ForEach(registry_.all().size(), [](Component& c) {
    if (!c.pendingDestroy_) c.PollTasks();
  });
}

bool Engine::RunFrame(float unscaledDelta) {
  if (shutDown_) return false;
  // A false result does not cut the frame short: all phases still run, and the caller learns of it
  // from the return value.
  const bool keepRunning = input_ ? input_->BeginFrame() : true;  // input
  time_.BeginFrame(unscaledDelta);                                  // time
  RunFirstFrameHooks();                                             // first frame
  RunFixedSteps();                                                  // physics steps
  // A second pass, for components that were created or enabled during the physics steps, so that
  // they get their first frame before their first OnFrame.
  RunFirstFrameHooks();                                             // frame
  ForEachDue(hookLists_.frame, [](Component& c) { c.OnFrame(); });
  PollTasks();                                                      // frame tasks
  if (tweens_) tweens_->Update(time_.deltaTime(), time_.unscaledDeltaTime());  // tweens
  ForEachDue(hookLists_.lateFrame, [](Component& c) { c.OnLateFrame(); });  // late frame
  if (renderer_) renderer_->UpdateVisibility();                     // visibility
  if (audio_) audio_->Update(time_.unscaledDeltaTime());            // audio
  if (renderer_) renderer_->Render();                               // rendering
  ProcessDestroyQueue();                                            // destruction
  scenes_.ProcessOperations(time_.frameCount());                    // scene operations
  // Compacting moves entries, so it waits until the passes that walk the registry by index are
  // over.
  registry_.Compact();                                              // registry upkeep
  prefs_->Flush();                                                  // preferences
  return keepRunning;
}

void Engine::ProcessDestroyQueue() {
  // Destroyed hooks may destroy more; those go in the same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    // None when the target went earlier, such as a queued component whose object was destroyed
    // before it in this pass.
    Object* o = destroyQueue_[i].Get();
    if (!o) continue;
    if (auto* so = dynamic_cast<SceneObject*>(o))
      DestroyImmediate(so);
    else if (auto* c = dynamic_cast<Component*>(o))
      DestroyImmediate(c);
  }
  destroyQueue_.clear();
}

void Engine::SetPaused(bool paused) {
  // Components added by a hook during the loop are not told. The list is read anew for each index,
  // since it may grow and move meanwhile.
  const size_t count = registry_.all().size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = registry_.all()[i];
    if (c && c->created_ && !c->pendingDestroy_ && c->owner_->activeInHierarchy()) c->OnAppPaused(paused);
  }
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // As a phone's system does, the app is paused before it ends, so progress is saved.
  SetPaused(true);
  quitting_ = true;
  const size_t count = registry_.all().size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = registry_.all()[i];
    if (c && c->created_) c->OnAppQuitting();
  }
  // Set only after the pause and quit hooks; from here on RunFrame returns false without doing
  // anything.
  shutDown_ = true;
  ProcessDestroyQueue();
  scenes_.UnloadAll();
  // Comes last, so that preferences set by hooks during the unload are written too.
  prefs_->Flush();
}

}  // namespace engine
