/*
 * Owns its scene objects in one flat list and tells roots from children by whether their transform
 * has a parent. Adopt takes ownership of an object and Release hands it back.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine) { SetName(std::move(name)); }

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

SceneObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (auto& o : objects_) {
    // For "Door/Handle", only a root named "Door" is searched for "Handle". If that root lacks it,
    // the loop goes on to the next root of the same name.
    if (o->transform().parent() || o->GetName() != rootName) continue;
    if (slash == std::string::npos) return o.get();
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  if (object) objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::unique_ptr<SceneObject>& p) { return p.get() == object; });
  // An object this scene does not own gives null and leaves the list unchanged.
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  objects_.erase(it);
  return out;
}

}  // namespace engine
