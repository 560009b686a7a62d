#pragma once
// Fades everything below its object as one: the alpha of every element drawn under it is
// multiplied by the group's alpha. A group that has faded out (alpha below 1%) hides its
// elements altogether: they are neither drawn nor offered pointer presses, so a closed
// screen cannot be pressed through.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Fadable.h"

namespace engine {

class CanvasGroup : public Component, public Fadable {
  RR_TYPE(CanvasGroup, "")

 public:
  static constexpr float kHiddenBelow = 0.01f;

  float alpha = 1;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool hidden() const { return alpha < kHiddenBelow; }

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("alpha", alpha);
  }
};

}  // namespace engine
