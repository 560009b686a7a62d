#pragma once
// The whole time played at the current level, across runs of the program and restarts of
// the level: what the complete screen shows. The level goal times the current run; this adds
// the time of earlier runs at the same level number, kept in the preferences store
// ("PlayTime_Level", "PlayTime_Tenths"). The total is stored every `saveEvery` seconds of
// play, when the app pauses or quits, when the level is won and when a run ends; a new level
// number starts again from 0. A data directory without the keys reads as 0.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/LevelGoal.h"

namespace QuendoGames::UITemplate {

class LevelPlayTime : public engine::Component {
  RR_TYPE(LevelPlayTime, "QuendoGames.UITemplate")

 public:
  static constexpr const char* LEVEL_PREFS = "PlayTime_Level";
  static constexpr const char* TENTHS_PREFS = "PlayTime_Tenths";

  engine::Ref<QuendoLibrary::LevelGoal> goal;
  float saveEvery = 30;  // seconds of play

  // Seconds played at this level: earlier runs plus the current one (to its completion).
  float total();

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("goal", goal);
    v.Field("saveEvery", saveEvery);
  }
  void OnLateFrame() override;
  void OnAppPaused(bool paused) override;
  void OnAppQuitting() override;

 private:
  bool Running() const;
  void Begin();
  void Store();

  bool begun_ = false;       // this run's share is being counted
  bool wasComplete_ = false;
  float carried_ = 0;        // seconds from earlier runs
  float last_ = 0;           // the total at the last late frame of the run
  float storedAt_ = 0;       // the total last stored
};

}  // namespace QuendoGames::UITemplate
