/*
 * Advances the frame clocks: a 0.5 s stall counts as 1/3 s, and timeScale_ affects game time only.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
  unscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaximumDelta);
  unscaledDeltaTime_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  deltaTime_ = unscaledDelta * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
