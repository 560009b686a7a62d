#include "game/persistence/ScriptableObjectJSONSerializer.h"

#include "engine/core/Engine.h"

namespace QuendoLibrary {

template <class Step>
void ScriptableObjectJSONSerializer::ForEachData(const char* pass, Step step) {
  for (size_t i = 0; i < datas.size(); ++i) {
    if (JSONSerializableScriptableObject* data = datas[i].Get()) {
      step(*data);
    } else {
      engine().log().Error(std::string(pass) + ": entry " + std::to_string(i) + " of datas is empty; it is skipped.",
                           this);
    }
  }
}

void ScriptableObjectJSONSerializer::Save() {
  ForEachData("Saving data assets", [](JSONSerializableScriptableObject& d) { d.Save(); });
}

void ScriptableObjectJSONSerializer::Load() {
  ForEachData("Loading data assets", [](JSONSerializableScriptableObject& d) { d.LoadOwerwrite(); });
}

}  // namespace QuendoLibrary
