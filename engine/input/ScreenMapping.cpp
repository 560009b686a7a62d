/*
 * Scales window positions to drawable pixels and flips the y axis. Sizes are raised to at least 1,
 * so the scale never divides by zero.
 */
#include "engine/input/ScreenMapping.h"

#include <algorithm>

namespace engine {

ScreenMapping::ScreenMapping(Vec2i windowSize, Vec2i drawableSize)
    : window_(static_cast<float>(std::max(1, windowSize.x)), static_cast<float>(std::max(1, windowSize.y))),
      drawable_(static_cast<float>(std::max(1, drawableSize.x)), static_cast<float>(std::max(1, drawableSize.y))) {}

// With an 800x600 window and a 1600x1200 drawable, point (0, 0) gives (1, 1199).
Vec2 ScreenMapping::FromWindowPoint(int x, int y) const {
  const float sx = drawable_.x / window_.x, sy = drawable_.y / window_.y;
  return {(static_cast<float>(x) + 0.5f) * sx, drawable_.y - (static_cast<float>(y) + 0.5f) * sy};
}

Vec2 ScreenMapping::FromNormalised(float x, float y) const {
  return {x * drawable_.x, (1.0f - y) * drawable_.y};
}

}  // namespace engine
