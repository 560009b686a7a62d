/*
 * Adapts the 3D view's scale to measured frame times and combines it with the fixed caps.
 * ObserveFrame() gathers full windows of frames and passes each median to Judge(), which alone
 * changes the scale; SceneSize() only reads it.
 */
#include "engine/render/SceneResolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SceneResolution::ObserveFrame(float seconds) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative times.
  if (!policy_.dynamic || !(seconds > 0)) return;
  clock_ += seconds;
  window_[static_cast<size_t>(count_++)] = seconds;
  if (count_ < kWindow) return;
  count_ = 0;
  std::array<float, kWindow> sorted = window_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  // Index 4 of 8 is the fifth smallest: seven frames of 16 ms and one of 200 ms give 16 ms.
  Judge(sorted[kWindow / 2]);
}

void SceneResolution::Judge(float median) {
  const float budget = policy_.frameBudget;
  const float floor = std::clamp(policy_.minScale, 0.05f, 1.0f);
  if (loweredFrom_ > 0) {
    const float pixels = (scale_ / loweredFrom_) * (scale_ / loweredFrom_);
    // Going from scale 1 to 0.8 leaves 0.64 of the pixels, so the new median may be at most 1 -
    // 0.25 × 0.36 = 0.91 of the slow one: 45.5 ms after 50 ms.
    const bool useless = median > slowMedian_ * (1.0f - kUsefulGain * (1.0f - pixels));
    if (useless) {
      scale_ = loweredFrom_;
      holdUntil_ = clock_ + kLongestWait;
    }
    loweredFrom_ = 0;
    if (useless) return;
  }
  if (median > budget * kSlowFactor) {
    goodSince_ = clock_;
    if (clock_ < holdUntil_ || scale_ <= floor) return;
    // The cost of a frame goes with its pixels, the square of the scale: aim at the budget,
    // moving by at most 40 % and at least 5 % a time.
    const float step = std::clamp(std::sqrt(budget / median), 0.6f, 0.95f);
    loweredFrom_ = scale_;
    slowMedian_ = median;
    scale_ = std::max(floor, scale_ * step);
    // Repeated failed raises stretch the wait from 2 to 4, 8 and at most 16 seconds; reaching full
    // scale resets it.
    if (clock_ - raisedAt_ < kFailedStep) wait_ = std::min(kLongestWait, wait_ * 2);
    raisedAt_ = -1e9f;
    return;
  }
  if (scale_ >= 1.0f || clock_ - goodSince_ < wait_) return;
  scale_ = std::min(1.0f, scale_ + kStepUp);
  raisedAt_ = goodSince_ = clock_;
  if (scale_ >= 1.0f) wait_ = kFirstWait;
}

Vec2i SceneResolution::SceneSize(Vec2i drawable, float pixelRatio) const {
  if (drawable.x <= 0 || drawable.y <= 0) return drawable;
  double cap = 1;
  if (policy_.maxPixelRatio > 0 && pixelRatio > policy_.maxPixelRatio) cap = policy_.maxPixelRatio / pixelRatio;
  const double pixels = double(drawable.x) * double(drawable.y) * cap * cap;
  // The pixel count goes with the square of the scale, hence the root: four times too many pixels
  // halves each side.
  if (policy_.maxPixels > 0 && pixels > policy_.maxPixels) cap *= std::sqrt(policy_.maxPixels / pixels);
  const double scale = cap * double(scale_);
  if (scale >= 1.0) return drawable;
  return {std::max(1, int(std::lround(drawable.x * scale))), std::max(1, int(std::lround(drawable.y * scale)))};
}

}  // namespace engine
