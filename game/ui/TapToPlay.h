#pragma once
// Starts play from the main screen: the first press while it is open (on the joystick, or
// anywhere on the level) raises OnLevelStart with the current level. A joystick pushed
// without a pointer (a scripted thumb) counts as a press on it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/Q_UIScreen.h"

namespace QuendoGames::UITemplate {

class TapToPlay : public engine::Component {
  RR_TYPE(TapToPlay, "QuendoGames.UITemplate")

 public:
  engine::Ref<QuendoLibrary::UI::Q_UIScreen> screen;  // the main screen

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("screen", screen);
  }
  void OnFrame() override;

 private:
  bool Pressed() const;
};

}  // namespace QuendoGames::UITemplate
