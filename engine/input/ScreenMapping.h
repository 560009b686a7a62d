#pragma once
// Conversion from window coordinates (points, y down, origin top-left) to the engine's
// screen pixels (drawable pixels, y up, origin bottom-left). On high-DPI displays the
// drawable has more pixels than the window has points.
#include "engine/math/Math.h"

namespace engine {

class ScreenMapping {
 public:
  ScreenMapping(Vec2i windowSize, Vec2i drawableSize);

  // A window point given in whole points (mouse events): the centre of that point.
  Vec2 FromWindowPoint(int x, int y) const;
  // A position normalised to the window, 0..1 from the top-left corner (touch events).
  Vec2 FromNormalised(float x, float y) const;

 private:
  Vec2 window_;
  Vec2 drawable_;
};

}  // namespace engine
