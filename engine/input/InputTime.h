#pragma once
// When a scripted input action happens: on a frame number (the engine's frame count while
// that frame runs, the first frame being 1) or at a time in seconds of unscaled time (the
// first frame that begins at or after it).
#include <cstdint>

namespace engine {

struct InputTime {
  enum class Unit { Frame, Second };
  Unit unit = Unit::Frame;
  double value = 0;

  static InputTime Frame(int64_t frame) { return {Unit::Frame, static_cast<double>(frame)}; }
  static InputTime Seconds(double seconds) { return {Unit::Second, seconds}; }
};

}  // namespace engine
