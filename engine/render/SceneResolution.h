#pragma once
// How many pixels the 3D view is drawn with. A device whose drawable is larger than it can
// fill in time (a phone at device pixel ratio 3, a browser drawing in software) gets a
// smaller 3D view, scaled up to the drawable; the UI is still drawn at the drawable's full
// size, so text stays sharp. Two limits apply:
//   - caps on the 3D view's pixels and on its pixels per layout pixel (the device pixel
//     ratio it is drawn at), whatever the frame time;
//   - with `dynamic`, a scale that follows the frame time: it goes down while frames take
//     longer than the budget and back up, a step at a time, while they keep within it,
//     never below `minScale` of the capped size. A step up that makes frames slow again is
//     undone, and the next one waits twice as long; a step down that does not make frames
//     faster (they are slow for another reason than pixels) is undone too, and the scale
//     then holds for a while.
// Only the sharpness changes: the view's extent and aspect are the drawable's.
#include <array>

#include "engine/math/Math.h"

namespace engine {

struct SceneResolutionPolicy {
  int maxPixels = 0;        // 0: no cap
  float maxPixelRatio = 0;  // 0: no cap
  bool dynamic = false;
  float frameBudget = 1.0f / 30.0f;  // seconds
  float minScale = 0.5f;
};

class SceneResolution {
 public:
  SceneResolution() = default;
  explicit SceneResolution(SceneResolutionPolicy policy) : policy_(policy) {}

  // Notes the wall-clock time of the frame just begun (its distance from the one before).
  void ObserveFrame(float seconds);
  // The size to draw the 3D view at for a drawable of `drawable` pixels, `pixelRatio` of
  // them to a layout pixel.
  Vec2i SceneSize(Vec2i drawable, float pixelRatio = 1) const;
  // The dynamic part of the scale, in [minScale, 1].
  float dynamicScale() const { return scale_; }

  // Frames judged together; their median counts, so one stall moves nothing.
  static constexpr int kWindow = 8;
  static constexpr float kSlowFactor = 1.1f;  // frames above budget × this are slow
  static constexpr float kStepUp = 0.1f;
  static constexpr float kFirstWait = 2.0f;  // seconds within budget before a step up
  static constexpr float kLongestWait = 16.0f;
  static constexpr float kFailedStep = 3.0f;  // slow this soon after a step up: it failed
  // A step down must make frames faster by this share of what it saves in pixels (much of
  // a frame may not depend on the 3D view's pixels: the game, the UI, the page's compositing).
  static constexpr float kUsefulGain = 0.25f;

 private:
  void Judge(float median);

  SceneResolutionPolicy policy_;
  float scale_ = 1.0f;
  std::array<float, kWindow> window_{};
  int count_ = 0;
  float clock_ = 0;        // seconds observed
  float goodSince_ = 0;    // when frames last came within budget after a slow spell
  float raisedAt_ = -1e9f;
  float wait_ = kFirstWait;
  float loweredFrom_ = 0;    // the scale before the last step down, until it is judged
  float slowMedian_ = 0;     // the median frame that made that step
  float holdUntil_ = 0;      // no step down before then
};

}  // namespace engine
