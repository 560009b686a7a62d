#pragma once
// Turns the level events into screen changes: a loaded level shows "Main", a started one
// "Gameplay", a failed one "Fail" and a completed one "Complete". Listens only while enabled.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/Q_UIManager.h"

namespace QuendoGames::UITemplate {

class UIController : public engine::Component {
  RR_TYPE(UIController, "QuendoGames.UITemplate")

 public:
  engine::Ref<QuendoLibrary::UI::Q_UIManager> manager;

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("manager", manager);
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LevelManager_OnLevelLoad(int) { Show("Main"); }
  void LevelManager_OnLevelStart(int) { Show("Gameplay"); }
  void LevelManager_OnLevelFail(int) { Show("Fail"); }
  void LevelManager_OnLevelComplete(int) { Show("Complete"); }
  void Show(const char* screenName);
};

}  // namespace QuendoGames::UITemplate
