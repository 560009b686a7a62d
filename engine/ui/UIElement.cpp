#include "engine/ui/UIElement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* UIElement::canvas() const {
  // The nearest canvas on this object or above it, as GetComponentInParent finds it, but
  // matched against the engine's list of canvases (a few) instead of casting every
  // component up the hierarchy: labels ask for it every frame.
  const auto canvases = engine().ComponentsOfType<Canvas>();
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Canvas* c : canvases)
      if (&c->transform() == t) return c;
  return nullptr;
}

float UIElement::scaleFactor() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

Vec2 UIElement::screenPosition() const {
  const Vec3 p = transform().position();
  return {p.x, p.y};
}

void UIElement::SetScreenPosition(Vec2 pixels) {
  const Vec3 p = transform().position();
  transform().SetPosition({pixels.x, pixels.y, p.z});
}

Vec2 UIElement::screenSize() const {
  const Vec3 s = transform().lossyScale();
  const float k = scaleFactor();
  return {size.x * k * std::fabs(s.x), size.y * k * std::fabs(s.y)};
}

bool UIElement::Contains(Vec2 p) const {
  const Vec2 c = screenPosition(), half = screenSize() * 0.5f;
  return std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y;
}

void UIElement::ApplyLayout() {
  if (!anchored) return;
  if (grow.x != 0 || grow.y != 0) {
    Canvas* c = canvas();
    const float k = scaleFactor();
    if (!grown_) authoredSize_ = size;
    grown_ = true;
    if (c && k > 0) {
      const Vec2i screen = engine().input().screenSize();
      const Vec2 extra = Vec2{float(screen.x), float(screen.y)} / k - c->referenceResolution;
      size = {authoredSize_.x + std::max(0.0f, extra.x) * grow.x, authoredSize_.y + std::max(0.0f, extra.y) * grow.y};
    }
  }
  // Anchors are fractions of the safe area, the part of the screen no notch or bar covers.
  const ScreenRect safe = engine().input().safeArea();
  SetScreenPosition(safe.min + Vec2{anchor.x * safe.size.x, anchor.y * safe.size.y} + anchoredPosition * scaleFactor());
}

void UIElement::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("size", size);
  v.Field("anchored", anchored);
  v.Field("anchor", anchor);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("grow", grow);
  v.Field("raycastTarget", raycastTarget);
}

void UIElement::OnEnabled() { ApplyLayout(); }

}  // namespace engine
