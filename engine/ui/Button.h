#pragma once
// A pressable image: pressing darkens and shrinks it a little; releasing over it raises
// onClick.
#include "engine/core/WiredEvent.h"
#include "engine/ui/Image.h"

namespace engine {

class Button : public Image {
  RR_TYPE(Button, "")

 public:
  bool interactable = true;
  bool gamepadFocusable = true;  // a game controller's d-pad can focus it and A click it
  WiredEvent<> onClick;

  Button();
  bool pressed() const { return pressed_; }
  // A click without a pointer (a controller's A on the focused button): as a tap would.
  void Click();
  void SetGamepadFocus(bool focused) { gamepadFocus_ = focused; }
  bool gamepadFocus() const { return gamepadFocus_; }

  void Draw(DrawList2D& list) override;
  bool OnPointerDown(Vec2 at) override;
  void OnPointerDrag(Vec2 at) override;
  void OnPointerUp(Vec2 at) override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool pressed_ = false;  // the pointer went down on it and is still over it
  bool captured_ = false;
  bool gamepadFocus_ = false;
};

}  // namespace engine
