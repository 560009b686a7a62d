#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/render/DrawList2D.h"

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
  if (gamepadFocus_) {
    // The controller's focus: a white ring just outside the button.
    const Vec2 s = screenSize();
    const float k = scaleFactor();
    const float pad = 10 * k;
    float radius = pad;
    if (shape == Shape::Circle) radius += std::min(s.x, s.y) * 0.5f;
    if (shape == Shape::Rounded) radius += cornerRadius * k;
    DrawCommand2D& ring = list.Shape(screenPosition(), {s.x + 2 * pad, s.y + 2 * pad}, Rgba(1, 1, 1, 0.95f), radius);
    ring.ringWidth = std::max(2.0f, 6 * k);
  }
}

void Button::Click() {
  if (interactable) onClick.Invoke();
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
  v.Field("gamepadFocusable", gamepadFocusable);
  v.Field("onClick", onClick);
}

}  // namespace engine
