#include "engine/ui/ScreenReserve.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
// The product of the alphas of the groups above the reserve: a screen fading in widens its
// bands as it shows, so the labels glide out of its way.
float Shown(const Transform& from) {
  float alpha = 1;
  for (const Transform* t = &from; t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (g->hidden()) return 0;
      alpha *= g->alpha;
    }
  return alpha;
}
}  // namespace

ScreenRect ScreenReserve::ClearArea(Engine& engine) {
  const ScreenRect safe = engine.input().safeArea();
  float top = 0, bottom = 0, left = 0, right = 0;
  for (const ScreenReserve* r : engine.ComponentsOfType<ScreenReserve>()) {
    if (!r->isActiveAndEnabled()) continue;
    const float k = r->scaleFactor() * Shown(r->transform());
    top = std::max(top, r->top * k);
    bottom = std::max(bottom, r->bottom * k);
    left = std::max(left, r->left * k);
    right = std::max(right, r->right * k);
  }
  // Bands wider than the safe area leave its middle line rather than a negative size.
  const float w = std::max(0.0f, safe.size.x - left - right), h = std::max(0.0f, safe.size.y - top - bottom);
  const float x = w > 0 ? safe.min.x + left : safe.min.x + safe.size.x * 0.5f;
  const float y = h > 0 ? safe.min.y + bottom : safe.min.y + safe.size.y * 0.5f;
  return {{x, y}, {w, h}};
}

void ScreenReserve::VisitFields(FieldVisitor& v) {
  UIElement::VisitFields(v);
  v.Field("top", top);
  v.Field("bottom", bottom);
  v.Field("left", left);
  v.Field("right", right);
}

}  // namespace engine
