#pragma once
// A band along the safe area's edges that labels following world objects keep out of, in
// the reference units of its canvas: the room a bar of balances at the top or a joystick at
// the bottom takes. It holds while its object is active and shown (its bands narrow with the
// alpha of the groups above it), so each screen keeps its own bars clear; with several the
// widest band on each edge wins.
#include "engine/core/Input.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Engine;

class ScreenReserve : public UIElement {
  RR_TYPE(ScreenReserve, "")

 public:
  float top = 0, bottom = 0, left = 0, right = 0;

  // The safe area less every active band, in pixels.
  static ScreenRect ClearArea(Engine& engine);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
