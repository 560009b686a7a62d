/*
 * Registers the component that saves and loads a list of assets, and the base type of those
 * assets, and ties operation names to their member functions.
 */
#include "game/persistence/PersistenceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/persistence/ScriptableObjectJSONSerializer.h"

namespace QuendoLibrary {

void RegisterPersistenceTypes(engine::TypeRegistry& registry) {
  registry.Component<ScriptableObjectJSONSerializer>()
      .Operation("Save", &ScriptableObjectJSONSerializer::Save)
      .Operation("Load", &ScriptableObjectJSONSerializer::Load);
  // Content may use the name "LoadOwerwrite", so its spelling has to stay.
  registry.Type<JSONSerializableScriptableObject>()
      .Operation("Save", &JSONSerializableScriptableObject::Save)
      .Operation("LoadOwerwrite", &JSONSerializableScriptableObject::LoadOwerwrite);
}

}  // namespace QuendoLibrary
