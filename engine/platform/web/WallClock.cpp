#include "engine/platform/WallClock.h"

#include <emscripten.h>

namespace engine {
namespace {

// Seconds between calls, from the page's high-resolution clock; never sleeps.
class BrowserClock : public Clock {
 public:
  float NextFrameDelta(int targetFrameRate) override {
    const double now = emscripten_get_now();
    const float nominal = targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 1.0f / 60.0f;
    const float delta = last_ > 0 ? static_cast<float>((now - last_) / 1000.0) : nominal;
    last_ = now;
    return delta;
  }

 private:
  double last_ = 0;
};

}  // namespace

std::unique_ptr<Clock> MakeWallClock() { return std::make_unique<BrowserClock>(); }

}  // namespace engine
