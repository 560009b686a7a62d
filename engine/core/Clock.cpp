/*
 * Supplies each frame's duration, either computed from settings or measured on a steady clock.
 */
#include "engine/core/Clock.h"

#include <thread>

namespace engine {

float SteppedClock::NextFrameDelta(int targetFrameRate) {
  if (fixedDelta_ > 0) return fixedDelta_;
  return targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 1.0f / 60.0f;
}

float RealClock::NextFrameDelta(int targetFrameRate) {
  using namespace std::chrono;
  auto now = steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 1.0f / 60.0f;
  }
  if (targetFrameRate > 0) {
    auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFrameRate));
    auto due = last_ + frame;
    // At 50 frames per second a frame is due 20 ms after the last: arriving at 12 ms sleeps about
    // 8, arriving at 25 does not sleep and returns 0.025. Time is read again because a sleep can
    // overrun.
    if (now < due) {
      std::this_thread::sleep_until(due);
      now = steady_clock::now();
    }
  }
  float delta = duration<float>(now - last_).count();
  last_ = now;
  return delta;
}

}  // namespace engine
