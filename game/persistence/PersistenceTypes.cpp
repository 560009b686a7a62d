#include "game/persistence/PersistenceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/persistence/ScriptableObjectJSONSerializer.h"

namespace QuendoLibrary {

void RegisterPersistenceTypes(engine::TypeRegistry& registry) {
  registry.Component<ScriptableObjectJSONSerializer>()
      .Operation("Save", &ScriptableObjectJSONSerializer::Save)
      .Operation("Load", &ScriptableObjectJSONSerializer::Load);
  registry.Type<JSONSerializableScriptableObject>()
      .Operation("Save", &JSONSerializableScriptableObject::Save)
      .Operation("LoadOverwrite", &JSONSerializableScriptableObject::LoadOverwrite)
      // The operation's earlier, misspelt name, so that wiring written with it still works.
      .Operation("LoadOwerwrite", &JSONSerializableScriptableObject::LoadOverwrite);
}

}  // namespace QuendoLibrary
