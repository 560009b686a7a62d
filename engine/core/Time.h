#pragma once
// Game time as the main loop advances it. Inside a physics step time() is the time of that
// step (the fixed-step clock, which trails the frame's time by less than one step) and
// deltaTime() is the fixed step.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kDefaultFixedStep = 0.02f;
  // Longest frame the loop accounts for, so that a stall does not run hundreds of steps.
  static constexpr float kMaximumDelta = 1.0f / 3.0f;

  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  int64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool inFixedStep() const { return inFixedStep_; }

  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : kDefaultFixedStep; }
  // -1 means "as fast as possible" (windowed runs then follow the display).
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Called by the main loop only.
  void BeginFrame(float unscaledDelta);
  // Enters the next fixed step: the fixed-step clock moves on by one step.
  void BeginFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
  }
  void EndFixedStep() { inFixedStep_ = false; }
  // Marks a physics step without moving the fixed-step clock (tests that call step hooks).
  void SetInFixedStep(bool v) { inFixedStep_ = v; }
  // The time of the latest physics step.
  float fixedTime() const { return static_cast<float>(fixedTime_); }

 private:
  // Clocks accumulate in double: a float sum of frame deltas drifts by seconds per hour.
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = kDefaultFixedStep, timeScale_ = 1;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace engine
