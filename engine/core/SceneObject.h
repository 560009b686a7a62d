#pragma once
// An object in a loaded scene: a transform, a name, a tag, a physics layer, an active flag
// and attached components. Its scene owns it; destroying it is deferred to the end of the
// frame (Engine::Destroy).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

class SceneObject final : public Object {
  RR_TYPE(SceneObject, "")

 public:
  SceneObject(Engine& engine, Scene& scene, std::string name);
  ~SceneObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs the created hook of components not yet created, then enabled hooks;
  // deactivating runs disabled hooks and ends the frame tasks of the hierarchy.
  void SetActive(bool active);
  bool isPendingDestroy() const { return pendingDestroy_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    ComponentHooks::Mark(*c);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches a component made elsewhere (by the content loader, for example).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // On this object or the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // On this object or a descendant, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  void BeforeReparent(SceneObject* newParent);
  void AfterReparent();
  // Recomputes activeInHierarchy for this subtree and runs the hooks of what changed.
  void RefreshActive();
  std::unique_ptr<Component> Detach(Component* component);

  Engine* engine_;
  Scene* scene_;
  Transform transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
