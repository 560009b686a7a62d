#include "app/Progress.h"

#include <cstdio>

namespace app {

namespace {
constexpr auto kInterval = std::chrono::seconds(2);
}

void Progress::Frame(int64_t done, float gameSeconds) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now - lastShown_ < kInterval) return;
  lastShown_ = now;
  shown_ = true;
  const double fraction = static_cast<double>(done) / static_cast<double>(total_);
  const double elapsed = std::chrono::duration<double>(now - started_).count();
  const double left = fraction > 0 ? elapsed * (1 - fraction) / fraction : 0;
  std::fprintf(stderr, "\r  %3.0f %% (%.0f s of game time), about %.0f s left   ", fraction * 100, gameSeconds, left);
  std::fflush(stderr);
}

void Progress::Finish() {
  if (!shown_) return;
  std::fprintf(stderr, "\n");
  shown_ = false;
}

}  // namespace app
