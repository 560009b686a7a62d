#pragma once
// A horizontal bar showing a value from 0 to 1. Display only unless `interactable`, when
// pressing and dragging along it sets the value.
#include "engine/core/WiredEvent.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Slider : public UIElement {
  RR_TYPE(Slider, "")

 public:
  Rgba backgroundColor{0.08f, 0.12f, 0.25f, 0.55f};
  Rgba fillColor{0.36f, 0.85f, 0.42f, 1};
  bool interactable = false;
  WiredEvent<float> onValueChanged;  // raised when the value changes

  Slider() { size = {500, 56}; }
  float value() const { return value_; }
  // Clamped to [0, 1]; raises onValueChanged when the value changes.
  void SetValue(float v);

  bool takesPointer() const override { return interactable || raycastTarget; }
  void Draw(DrawList2D& list) override;
  bool OnPointerDown(Vec2 at) override;
  void OnPointerDrag(Vec2 at) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float value_ = 0;
};

}  // namespace engine
