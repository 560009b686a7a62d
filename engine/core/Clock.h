#pragma once
// Where the main loop gets its frame times from. A real clock follows the wall clock and
// sleeps to honour the target frame rate; a stepped clock advances by a fixed amount per
// frame and never sleeps, so headless runs are deterministic and faster than real time.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous call (the first call returns the nominal frame time).
  virtual float NextFrameDelta(int targetFrameRate) = 0;
};

class SteppedClock : public Clock {
 public:
  // `fixedDelta` <= 0: use 1 / target frame rate (or 1/60 with no target).
  explicit SteppedClock(float fixedDelta = 0) : fixedDelta_(fixedDelta) {}
  float NextFrameDelta(int targetFrameRate) override;

 private:
  float fixedDelta_;
};

class RealClock : public Clock {
 public:
  float NextFrameDelta(int targetFrameRate) override;

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

}  // namespace engine
