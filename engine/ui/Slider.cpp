/*
 * Keeps a clamped value, draws it as a rounded bar and lets a press or drag set it. Pointer
 * positions become values in OnPointerDrag and go through SetValue, so listeners hear of user
 * input and code changes alike.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/render/DrawList2D.h"

namespace engine {

void Slider::SetValue(float v) {
  v = mathf::Clamp01(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::Draw(DrawList2D& list) {
  const Vec2 at = screenPosition(), full = screenSize();
  const float radius = full.y * 0.5f;
  list.Shape(at, full, backgroundColor, radius);
  // The fill keeps its rounded ends: it never gets narrower than its height.
  const float inset = std::max(2.0f, full.y * 0.12f);
  const Vec2 inner{full.x - 2 * inset, full.y - 2 * inset};
  if (value_ <= 0 || inner.x <= 0 || inner.y <= 0) return;
  // At 500 by 56 pixels the inner bar is 486.56 by 42.56, so a value of 0.05 would be about 24
  // wide and is widened to 42.56, a full circle.
  const float width = std::max(inner.y, inner.x * value_);
  const Vec2 centre{at.x - inner.x * 0.5f + width * 0.5f, at.y};
  list.Shape(centre, {width, inner.y}, fillColor, inner.y * 0.5f);
  // A soft highlight along the top of the fill.
  list.Shape(centre + Vec2{0, inner.y * 0.18f}, {std::max(width - inner.y * 0.6f, 0.0f), inner.y * 0.28f},
             Rgba(1, 1, 1, 0.28f * fillColor.a), inner.y * 0.14f);
}

bool Slider::OnPointerDown(Vec2 at) {
  if (!interactable) return false;
  OnPointerDrag(at);
  return true;
}

void Slider::OnPointerDrag(Vec2 at) {
  const float width = screenSize().x;
  if (width <= 0) return;
  // A bar 400 wide centred at x = 300 starts at 100, so a press at 200 gives 0.25; SetValue clamps
  // positions past the ends.
  SetValue((at.x - (screenPosition().x - width * 0.5f)) / width);
}

void Slider::VisitFields(FieldVisitor& v) {
  UIElement::VisitFields(v);
  v.Field("value", value_);
  v.Field("backgroundColor", backgroundColor);
  v.Field("fillColor", fillColor);
  v.Field("interactable", interactable);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine
