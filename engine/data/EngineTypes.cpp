/*
 * Registers SetActive on SceneObject, so wired listeners in content can name it.
 */
#include "engine/data/EngineTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.Type<SceneObject>().Operation("SetActive", &SceneObject::SetActive);
}

}  // namespace engine
