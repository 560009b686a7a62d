#pragma once
// Forwards each level event of the level manager to a wired event with the level number,
// so that scene data can attach any reaction to a level being loaded, started, failed or
// completed. Listens only while enabled.
#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace QuendoLibrary {

class LevelEventListener : public engine::Component {
  RR_TYPE(LevelEventListener, "QuendoLibrary")

 public:
  engine::WiredEvent<int> OnLevelLoad;
  engine::WiredEvent<int> OnLevelStart;
  engine::WiredEvent<int> OnLevelFail;
  engine::WiredEvent<int> OnLevelComplete;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LevelManager_OnLevelLoad(int level) { OnLevelLoad.Invoke(level); }
  void LevelManager_OnLevelStart(int level) { OnLevelStart.Invoke(level); }
  void LevelManager_OnLevelFail(int level) { OnLevelFail.Invoke(level); }
  void LevelManager_OnLevelComplete(int level) { OnLevelComplete.Invoke(level); }
};

}  // namespace QuendoLibrary
