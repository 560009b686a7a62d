#pragma once
// A screen-space canvas: draws the UI elements below it over the scene, in hierarchy
// order, and finds the element under a pointer. Its scale follows the screen from a
// portrait reference resolution, blending the width and height ratios, or (fitReference)
// the largest that keeps the whole reference resolution inside the safe area, so nothing
// laid out for the reference leaves a taller, wider or notched screen.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class UIElement;

class Canvas : public Component, public Overlay {
  RR_TYPE(Canvas, "")

 public:
  // What the layout was made for: the screen and its insets.
  struct Layout {
    Vec2i screen{};
    SafeAreaInsets insets{};
  };

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
  int sortingOrder = 0;
  bool fitReference = true;

  float scaleFactor() const;
  // Every active element below the canvas, parents before children.
  void ForEachElement(const std::function<void(UIElement&)>& visit) const;
  // The front-most element that takes the press at `at`, or none.
  UIElement* HitTest(Vec2 at) const;

  int overlayOrder() const override { return sortingOrder; }
  void DrawOverlay(DrawList2D& list) override;

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  Layout laidOutFor_{};
  Layout CurrentLayout() const;
  // The last scale made and what it was made from: the world labels ask for it every frame.
  struct ScaleMemo {
    Layout layout{};
    Vec2 reference{};
    float match = 0, value = 0;
    bool fit = false, made = false;
  };
  mutable ScaleMemo scale_;
};

}  // namespace engine
