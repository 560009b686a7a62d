#pragma once
// A behaviour attached to a scene object. The engine calls its hooks in this order:
// created, enabled, first frame, physics step, frame, late frame, disabled, destroyed;
// besides those: app paused/resumed, app quitting, became invisible, trigger and contact
// callbacks (inside the physics step) and validated.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Collider;
class Engine;
class Task;  // frame tasks: engine/core/Task.h
struct Collision;

class Component : public Object {
  RR_TYPE(Component, "")

 public:
  Component();  // out of line: the task list's type is only declared here
  ~Component() override;

  SceneObject& gameObject() const { return *owner_; }
  // False only before the component is attached to an object.
  bool attached() const { return owner_ != nullptr; }
  Transform& transform() const { return owner_->transform(); }
  Engine& engine() const { return owner_->engine(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
  bool CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }
  template <class T>
  T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }

  // Starts a frame task owned by this component: it runs at once up to its first wait.
  // It ends when this component is destroyed or its object deactivated; disabling the
  // component does not end it.
  void StartTask(Task task);
  void StopAllTasks();
  size_t RunningTaskCount() const;

  // --- hooks --------------------------------------------------------------------------
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnAppPaused(bool /*paused*/) {}
  virtual void OnAppQuitting() {}
  virtual void OnBecameInvisible() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnContactBegin(const Collision& /*collision*/) {}
  virtual void OnContactStay(const Collision& /*collision*/) {}
  virtual void OnContactEnd(const Collision& /*collision*/) {}
  virtual void OnValidated() {}

  // Lifecycle flags, read by the engine.
  bool wasCreated() const { return created_; }
  bool hasStarted() const { return started_; }
  bool isEnabledHookActive() const { return enableHookActive_; }
  // Where the component stands in creation order among the engine's live components.
  static constexpr size_t kUnregistered = static_cast<size_t>(-1);
  size_t registryIndex() const { return registryIndex_; }
  // The ComponentHooks bits of the hooks its type overrides.
  uint8_t overriddenHooks() const { return overriddenHooks_; }

 private:
  // Logs the errors a task kept since it was last asked (see Task::TakeErrors).
  void LogTaskErrors(Task& task);
  friend class SceneObject;
  friend class Engine;
  friend class ComponentRegistry;
  friend class HookLists;
  friend struct ComponentHooks;
  void PollTasks();
  // The one rule of the enabled and disabled hooks: the enabled hook has run, and the
  // disabled hook not since, exactly while the component is created, enabled, on an object
  // active in the hierarchy and not being destroyed. Every change to one of those calls
  // this, which runs the hook that the change makes due.
  void SyncEnabledHook();
  // Destruction has begun: the disabled hook runs (if due), then the destroyed hook.
  void BeginDestruction();
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableHookActive_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool pendingDestroy_ = false;  // destruction requested (deferred to the end of the frame)
  bool destroying_ = false;      // destruction under way
  bool pollingTasks_ = false;
  bool stopRequested_ = false;
  size_t registryIndex_ = kUnregistered;
  uint64_t typeLists_ = 0;  // the registry's type lists this component is in, one bit each
  uint8_t overriddenHooks_ = ComponentHooks::kAll;  // the hooks its type overrides
  uint8_t hookLists_ = 0;          // the engine's HookLists this component is in
  std::vector<Task> tasks_;
};

}  // namespace engine
