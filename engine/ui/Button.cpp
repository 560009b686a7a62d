/*
 * Follows one press from down to up: `captured_` lasts for the whole press, `pressed_` only while
 * the pointer is over the button, and drawing reads `pressed_`.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button() {
  raycastTarget = true;
  dropShadow = true;
  size = {420, 140};
  SetColor({1.0f, 0.72f, 0.2f, 1});
}

void Button::Draw(DrawList2D& list) {
  Rgba c = color();
  if (!interactable) c = {c.r * 0.6f + 0.25f, c.g * 0.6f + 0.25f, c.b * 0.6f + 0.25f, c.a};
  if (pressed_) c = {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a};
  DrawShape(list, c, pressed_ ? 0.95f : 1.0f);
}

bool Button::OnPointerDown(Vec2) {
  if (!interactable) return false;
  pressed_ = captured_ = true;
  return true;
}

void Button::OnPointerDrag(Vec2 at) { pressed_ = captured_ && Contains(at); }

void Button::OnPointerUp(Vec2 at) {
  // Decided before the flags are cleared; they are cleared before the event, so its handlers find
  // the button released.
  const bool click = captured_ && interactable && Contains(at);
  pressed_ = captured_ = false;
  if (click) onClick.Invoke();
}

void Button::OnDisabled() { pressed_ = captured_ = false; }

void Button::VisitFields(FieldVisitor& v) {
  Image::VisitFields(v);
  v.Field("interactable", interactable);
  v.Field("onClick", onClick);
}

}  // namespace engine
