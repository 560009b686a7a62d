/*
 * Keeps deactivated objects on a stack of weak references and hands out the last one given back
 * first. Objects parked here still belong to their scene, so an entry can die while it waits and
 * Take has to check each one.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

SceneObject* ObjectPool::Take(Engine& engine, const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                              Transform* parent) {
  // Templates are compared by address; another one empties the pool first.
  if (&tmpl != template_) Clear(engine);
  while (!parked_.empty()) {
    SceneObject* o = parked_.back().Get();
    parked_.pop_back();
    // Gone with its scene, or destroyed by someone else meanwhile.
    if (!o || o->isPendingDestroy()) continue;
    // Placed while still inactive, so whatever activation sets off finds the object in position.
    Transform& t = o->transform();
    t.SetParent(parent, false);
    t.SetPosition(position);
    t.SetRotation(rotation);
    t.SetLocalScale(scale_);
    o->SetActive(true);
    return o;
  }
  SceneObject* made = engine.Instantiate(tmpl, position, rotation, parent);
  if (made) {
    template_ = &tmpl;
    scale_ = made->transform().localScale();
  }
  return made;
}

namespace {
// The object and everything below it read as gone to whoever still holds a reference.
void DropReferencesBelow(SceneObject& o) {
  o.DropReferences();
  for (const auto& c : o.components()) c->DropReferences();
  for (Transform* child : o.transform().children()) DropReferencesBelow(child->gameObject());
}
}  // namespace

void ObjectPool::Give(SceneObject& object) {
  if (!object.IsAlive() || object.isPendingDestroy()) return;
  object.SetActive(false);
  object.transform().SetParent(nullptr, false);
  // Must come before the pool's own Ref is made, which would otherwise read as none too.
  DropReferencesBelow(object);
  parked_.emplace_back(&object);
}

void ObjectPool::Clear(Engine& engine) {
  for (Ref<SceneObject>& r : parked_)
    if (SceneObject* o = r.Get()) engine.Destroy(o);
  parked_.clear();
}

}  // namespace engine
