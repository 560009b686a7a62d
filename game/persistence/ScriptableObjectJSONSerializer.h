#pragma once
// Loads the listed saved data assets from their files when created, and saves them all
// whenever the app is paused or resumed (and so on every orderly exit, which pauses first).
// One asset's failure is logged and does not stop the others.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

namespace QuendoLibrary {

class ScriptableObjectJSONSerializer : public engine::Component {
  RR_TYPE(ScriptableObjectJSONSerializer, "QuendoLibrary")

 public:
  std::vector<engine::Ref<JSONSerializableScriptableObject>> datas;

  void VisitFields(engine::FieldVisitor& v) override { v.Field("datas", datas); }

  void Save();
  void Load();

  void OnCreated() override { Load(); }
  void OnAppPaused(bool /*paused or resumed: both save*/) override { Save(); }

 private:
  // Runs `step` on every entry, first to last, reporting empty entries.
  template <class Step>
  void ForEachData(const char* pass, Step step);
};

}  // namespace QuendoLibrary
