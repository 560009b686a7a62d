#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/math/SameBits.h"
#include "engine/ui/UIElement.h"

namespace engine {
namespace {
// Visits the shown elements below `t` with the product of the alphas of their groups.
void Visit(const Transform& t, float alpha, const std::function<void(UIElement&, float)>& visit) {
  if (!t.gameObject().activeInHierarchy()) return;
  if (const CanvasGroup* group = t.gameObject().GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Ends the walk for this whole subtree, so a nested group cannot bring an element back.
    if (group->hidden()) return;
    alpha *= group->alpha;
  }
  for (UIElement* e : t.gameObject().GetComponents<UIElement>())
    if (e->enabled()) visit(*e, alpha);
  for (Transform* child : t.children()) Visit(*child, alpha, visit);
}
}  // namespace

namespace {
bool SameLayout(const Canvas::Layout& a, const Canvas::Layout& b) {
  return a.screen == b.screen && SameBits(a.insets.left, b.insets.left) && SameBits(a.insets.right, b.insets.right) &&
         SameBits(a.insets.top, b.insets.top) && SameBits(a.insets.bottom, b.insets.bottom);
}
}  // namespace

Canvas::Layout Canvas::CurrentLayout() const {
  return {engine::InputOf(engine()).screenSize(), engine::InputOf(engine()).safeAreaInsets()};
}

float Canvas::scaleFactor() const {
  const Layout layout = CurrentLayout();
  const Vec2i screen = layout.screen;
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const ScaleMemo& m = scale_;
  if (m.made && SameLayout(m.layout, layout) && SameBits(m.reference, referenceResolution) &&
      SameBits(m.match, matchWidthOrHeight) && m.fit == fitReference)
    return m.value;
  float value;
  if (fitReference) {
    const Vec2 safe = engine::InputOf(engine()).safeArea().size;
    value = std::min(safe.x / referenceResolution.x, safe.y / referenceResolution.y);
  } else {
    const float w = std::log2(float(screen.x) / referenceResolution.x);
    const float h = std::log2(float(screen.y) / referenceResolution.y);
    value = std::exp2(w + (h - w) * mathf::Clamp01(matchWidthOrHeight));
  }
  scale_ = {layout, referenceResolution, matchWidthOrHeight, value, fitReference, true};
  return value;
}

void Canvas::ForEachElement(const std::function<void(UIElement&)>& visit) const {
  Visit(transform(), 1.0f, [&](UIElement& e, float) { visit(e); });
}

UIElement* Canvas::HitTest(Vec2 at) const {
  std::vector<UIElement*> order;
  ForEachElement([&](UIElement& e) { order.push_back(&e); });
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->takesPointer() && (*it)->Contains(at)) return *it;
  return nullptr;
}

void Canvas::DrawOverlay(DrawList2D& list) {
  if (!isActiveAndEnabled()) return;
  Visit(transform(), 1.0f, [&](UIElement& e, float alpha) {
    // Marks where this element's commands begin, so that the group alpha scales those alone.
    const size_t first = list.commands().size();
    e.Draw(list);
    if (alpha < 1.0f) list.ScaleAlpha(first, alpha);
  });
}

void Canvas::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("sortingOrder", sortingOrder);
  v.Field("fitReference", fitReference);
}

void Canvas::OnEnabled() {
  laidOutFor_ = CurrentLayout();
  if (auto* s = RenderSystem::Of(engine())) s->AddOverlay(this);
}

void Canvas::OnDisabled() {
  if (auto* s = RenderSystem::Of(engine())) s->RemoveOverlay(this);
}

void Canvas::OnLateFrame() {
  const Layout layout = CurrentLayout();
  if (SameLayout(layout, laidOutFor_)) return;
  laidOutFor_ = layout;
  ForEachElement([](UIElement& e) { e.ApplyLayout(); });
}

}  // namespace engine
