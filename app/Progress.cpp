/*
 * Reports a run's progress on stderr: a line rewritten in place with the time left, and a lasting
 * line for each minute of play. The shown_ flag records whether a rewritten line is still open and
 * needs a newline at the end.
 */
#include "app/Progress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "tools/report/Readable.h"

namespace app {

using tools::WithThousands;

namespace {
constexpr auto kInterval = std::chrono::seconds(2);
constexpr int kLineWidth = 72;  // wide enough to cover the rewritten line
}  // namespace

double Progress::Fraction(int64_t done, double gameSeconds) const {
  // A frame total wins over a time total; -1 means neither is set, and Frame then prints nothing.
  if (totalFrames_ > 0) return static_cast<double>(done) / static_cast<double>(totalFrames_);
  if (totalSeconds_ > 0) return std::min(1.0, gameSeconds / totalSeconds_);
  return -1;
}

void Progress::Frame(int64_t done, double gameSeconds) {
  if (!enabled_) return;
  const double fraction = Fraction(done, gameSeconds);
  if (fraction < 0) return;
  const Clock::time_point now = Clock::now();
  if (now - lastShown_ < kInterval) return;
  lastShown_ = now;
  shown_ = true;
  const double elapsed = std::chrono::duration<double>(now - started_).count();
  // Assumes a steady pace: 30 s spent at a fraction of 0.25 leaves 30 * 0.75 / 0.25 = 90 s. Zero
  // would divide by zero.
  const double left = fraction > 0 ? elapsed * (1 - fraction) / fraction : 0;
  std::fprintf(stderr, "\r  %3.0f %% (%.0f s of game time), about %.0f s left   ", fraction * 100, gameSeconds, left);
  std::fflush(stderr);
}

void Progress::Minute(const Standing& s) {
  if (!enabled_) return;
  ++minutesShown_;
  const std::string line =
      fmt::format("  minute {:>3}: {} gold, {} roe, {} of {} plots bought, level {}", minutesShown_,
                  WithThousands(s.gold), WithThousands(s.roe), s.plotsBought, s.plots, s.level);
  // Over the rewritten line, if one is showing; it comes back at its next update.
  std::fprintf(stderr, "\r%-*s\n", kLineWidth, line.c_str());
  std::fflush(stderr);
  // The minute's line ended with a newline, so Finish has nothing to close.
  shown_ = false;
}

void Progress::Finish() {
  if (!shown_) return;
  std::fprintf(stderr, "\n");
  shown_ = false;
}

}  // namespace app
