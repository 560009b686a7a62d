#pragma once
// A UI element drawn in one colour, whose alpha tweens can fade (images and text labels).
#include "engine/tween/Fadable.h"
#include "engine/ui/UIElement.h"

namespace engine {

class TintedElement : public UIElement, public Fadable {
 public:
  Rgba color() const { return color_; }
  void SetColor(Rgba c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) override { color_.a = mathf::Clamp01(a); }
  float GetAlpha() const override { return color_.a; }

 protected:
  Rgba color_{1, 1, 1, 1};
};

}  // namespace engine
