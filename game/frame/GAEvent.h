#pragma once
// Reports the level flow to the first analytics service: initialises the service when
// created, and while enabled sends a progression event named "level" + the level number
// ("level3") with status start, fail or complete for each level started, failed or
// completed. Does nothing when the run has no analytics.
#include "engine/core/Component.h"
#include "game/frame/analytics/IProgressionAnalytics.h"

namespace QuendoLibrary {

class GAEvent : public engine::Component {
  RR_TYPE(GAEvent, "QuendoLibrary")

 public:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LevelManager_OnLevelStart(int level) { Send(ProgressionStatus::Start, level); }
  void LevelManager_OnLevelFail(int level) { Send(ProgressionStatus::Fail, level); }
  void LevelManager_OnLevelComplete(int level) { Send(ProgressionStatus::Complete, level); }
  void Send(ProgressionStatus status, int level);
  IProgressionAnalytics* Service() const;
};

}  // namespace QuendoLibrary
