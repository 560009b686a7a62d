#pragma once
// Fills the complete screen when a level is won: the time it took ("4:05"; with a play
// time, the whole time played at the level across runs) and the gold earned in it, in the
// short text of amounts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frame/LevelGoal.h"
#include "game/ui/LevelPlayTime.h"

namespace QuendoGames::UITemplate {

class LevelResult : public engine::Component {
  RR_TYPE(LevelResult, "QuendoGames.UITemplate")

 public:
  engine::Ref<QuendoLibrary::LevelGoal> goal;
  engine::Ref<LevelPlayTime> playTime;
  engine::Ref<engine::Text> timeLabel;
  engine::Ref<engine::Text> goldLabel;

  // Minutes and seconds, "m:ss" (hours as "h:mm:ss").
  static std::string TimeText(float seconds);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LevelManager_OnLevelComplete(int level);
};

}  // namespace QuendoGames::UITemplate
