#include "engine/input/ScreenMapping.h"

#include <algorithm>

namespace engine {

ScreenMapping::ScreenMapping(Vec2i windowSize, Vec2i drawableSize)
    : window_(static_cast<float>(std::max(1, windowSize.x)), static_cast<float>(std::max(1, windowSize.y))),
      drawable_(static_cast<float>(std::max(1, drawableSize.x)), static_cast<float>(std::max(1, drawableSize.y))) {}

Vec2 ScreenMapping::FromWindowPoint(int x, int y) const {
  return FromNormalised((static_cast<float>(x) + 0.5f) / window_.x, (static_cast<float>(y) + 0.5f) / window_.y);
}

Vec2 ScreenMapping::FromNormalised(float x, float y) const {
  return {x * drawable_.x, (1.0f - y) * drawable_.y};
}

}  // namespace engine
