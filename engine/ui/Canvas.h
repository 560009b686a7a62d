#pragma once
// A screen-space canvas: draws the UI elements below it over the scene, in hierarchy
// order, and finds the element under a pointer. Its scale follows the screen from a
// portrait reference resolution, blending the width and height ratios.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class UIElement;

class Canvas : public Component, public Overlay {
  RR_TYPE(Canvas, "")

 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
  int sortingOrder = 0;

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
  Vec2i laidOutFor_{};
  // The last scale made and what it was made from: the world labels ask for it every frame.
  struct ScaleMemo {
    Vec2i screen{};
    Vec2 reference{};
    float match = 0, value = 0;
    bool made = false;
  };
  mutable ScaleMemo scale_;
};

}  // namespace engine
