#pragma once
// A loaded scene: it owns its scene objects, in creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Engine;
class SceneObject;

class Scene final : public Object {
  RR_TYPE(Scene, "")

 public:
  Scene(Engine& engine, std::string name);
  ~Scene() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return GetName(); }
  std::vector<SceneObject*> rootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  // Finds a root object by name, or an object at a path "root/child".
  SceneObject* Find(const std::string& path) const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneManager;
  void Adopt(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> Release(SceneObject* object);
  Engine* engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
