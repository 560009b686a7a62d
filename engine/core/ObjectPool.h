#pragma once
// Scene objects of one template kept for reuse, for effects that make and remove the same
// object many times a minute (the icons of a conversion). An object given back is
// deactivated and moved to the top of its scene; the next Take makes it active again, placed
// as a fresh instance would be: under the given parent, at the given world position and
// rotation, with the template's scale. Only the root is put back, so a pool suits objects
// whose users move or scale nothing but the root, and whose components start their work
// afresh when told to (a roe's launch). As at destruction, every Ref to a given-back object
// or its components reads as none from then on.
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace engine {

class Engine;
class Transform;

class ObjectPool {
 public:
  // A parked object, or a new instance of `tmpl` when none is left (or the template is not
  // the one the parked objects came from). Null when the template cannot be instantiated.
  SceneObject* Take(Engine& engine, const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                    Transform* parent = nullptr);
  // Parks an object taken from this pool.
  void Give(SceneObject& object);
  // Destroys the parked objects (at the end of the frame, as Engine::Destroy does).
  void Clear(Engine& engine);

  size_t parked() const { return parked_.size(); }

 private:
  std::vector<Ref<SceneObject>> parked_;
  const ObjectTemplate* template_ = nullptr;  // what the parked objects are instances of
  Vec3 scale_{1, 1, 1};                       // the template's root scale
};

}  // namespace engine
