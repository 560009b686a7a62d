#pragma once
// Base of the on-screen UI elements. An element's transform position is in screen pixels
// (x to the right, y upwards, origin bottom-left), so a child can be placed at a screen
// point and moved locally towards its parent's origin. Its size is in the canvas's
// reference units and grows with the canvas scale and the transform's scale.
// An anchored element is placed at a fraction of the screen's safe area plus an offset in
// reference units whenever it is enabled and whenever the screen or its insets change.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class DrawList2D;

class UIElement : public Component {
 public:
  Vec2 size{200, 200};
  bool anchored = false;
  Vec2 anchor{0.5f, 0.5f};      // 0..1 of the safe area, from its bottom-left corner
  Vec2 anchoredPosition{};      // reference units from the anchor
  // How much of the screen's extra over the canvas's reference resolution an anchored
  // element's size takes, per axis: 1 keeps a backdrop covering the screen on any shape.
  // The authored size is what it has on a screen of the reference shape.
  Vec2 grow{};
  bool raycastTarget = false;   // takes pointer presses

  Canvas* canvas() const;
  float scaleFactor() const;
  Vec2 screenPosition() const;
  void SetScreenPosition(Vec2 pixels);
  Vec2 screenSize() const;
  virtual bool Contains(Vec2 screenPoint) const;
  // Whether presses on the element reach it (and not the world behind it).
  virtual bool takesPointer() const { return raycastTarget; }
  void ApplyLayout();

  virtual void Draw(DrawList2D& /*list*/) {}
  // Pointer input, routed by the canvas: a press that returns true captures the pointer
  // until it is released (or the element goes away).
  virtual bool OnPointerDown(Vec2 /*at*/) { return raycastTarget; }
  virtual void OnPointerDrag(Vec2 /*at*/) {}
  virtual void OnPointerUp(Vec2 /*at*/) {}

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;

 private:
  Vec2 authoredSize_{};  // size before grow took a share of the screen
  bool grown_ = false;
};

}  // namespace engine
