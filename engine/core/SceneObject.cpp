/*
 * Keeps an object's components, active state and scene ownership in step with the engine and the
 * transform tree. Active state flows from parent to child and runs component hooks where it
 * changes. Re-parenting calls in twice: before the links change, to move the subtree between
 * scenes, and after, to recompute active state.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), transform_(*this) {
  SetName(std::move(name));
}

// Runs while components_ is still intact, so each component is unregistered from the engine before
// its memory is freed.
SceneObject::~SceneObject() {
  MarkDestroyed();
  ++engine_->componentChanges_;
  for (auto& c : components_) engine_->Unregister(c.get());
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  ++engine_->componentChanges_;
  engine_->Register(c);
  // On an inactive object the component stays uncreated; RefreshActive awakens it when the object
  // becomes active.
  if (activeInHierarchy_) engine_->Awaken(c);
  return c;
}

std::unique_ptr<Component> SceneObject::Detach(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == component; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> out = std::move(*it);
  components_.erase(it);
  ++engine_->componentChanges_;
  return out;
}

void SceneObject::SetLayer(int layer) {
  // Layers stay within 0 to 31: 40 becomes 31 and -1 becomes 0.
  const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  if (clamped == layer_) return;
  layer_ = clamped;
  ++engine_->layerChanges_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  const Transform* p = transform_.parent();
  // Under an inactive parent a child gets false here but keeps its own activeSelf_, so turning the
  // parent on again restores it.
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Hooks may add components; iterate by index over the list as it grows.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now && !c->created_) {
        engine_->Awaken(c);
        continue;
      }
      c->SyncEnabledHook();
      if (!now) c->StopAllTasks();
    }
  }
  // Children copy the list first: a hook may re-parent. A few fit on the stack, so turning
  // a small object on or off takes no memory.
  const std::vector<Transform*>& live = transform_.children();
  constexpr size_t kOnStack = 16;
  if (live.size() <= kOnStack) {
    std::array<Transform*, kOnStack> kids;
    const size_t n = live.size();
    std::copy(live.begin(), live.end(), kids.begin());
    for (size_t i = 0; i < n; ++i) kids[i]->gameObject().RefreshActive();
    return;
  }
  std::vector<Transform*> kids = live;
  for (Transform* child : kids) child->gameObject().RefreshActive();
}

void SceneObject::BeforeReparent(SceneObject* newParent) {
  if (newParent && newParent->scene_ != scene_) {
    // The whole subtree moves to the parent's scene.
    std::vector<SceneObject*> subtree{this};
    // The list grows as it is walked, until every descendant is in it; indexing survives the
    // reallocations.
    for (size_t i = 0; i < subtree.size(); ++i)
      for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
    Scene* target = newParent->scene_;
    for (SceneObject* o : subtree) {
      // scene_ must still name the old owner here, because Release is called on it.
      target->Adopt(o->scene_->Release(o));
      o->scene_ = target;
    }
  }
}

void SceneObject::AfterReparent() { RefreshActive(); }

}  // namespace engine
