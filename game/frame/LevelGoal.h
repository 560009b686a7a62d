#pragma once
// The goal of a level: once play has begun, the level is won when every plot of land in it
// is bought. Then the fisherman stops and OnLevelComplete is raised, once per level run.
// It also keeps what the complete screen shows: the time played and the gold earned since
// the start.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/currency/CurrencyData.h"

namespace QuendoLibrary {

class LevelGoal : public engine::Component {
  RR_TYPE(LevelGoal, "QuendoLibrary")

 public:
  engine::Ref<QCurrency::CurrencyData> data;  // whose gold is counted

  bool playing() const { return playing_; }
  bool complete() const { return complete_; }
  // Seconds of game time from the start to now, or to the completion.
  float elapsed() const;
  int32_t goldEarned() const { return goldEarned_; }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("data", data);
  }
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void LevelManager_OnLevelLoad(int level);
  void LevelManager_OnLevelStart(int level);
  int32_t Gold();
  bool AllPlotsBought() const;
  void Complete();

  bool playing_ = false;
  bool complete_ = false;
  float startedAt_ = 0;
  float completedAt_ = 0;
  int32_t lastGold_ = 0;
  int32_t goldEarned_ = 0;
};

}  // namespace QuendoLibrary
