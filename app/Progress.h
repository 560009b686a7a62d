#pragma once
// Shows how far a long headless run has got, on stderr: a line that is rewritten every few
// seconds of wall time (so that an hour of game time run in seconds does not look stuck),
// and a line kept for each simulated minute with where the player stands.
#include <chrono>
#include <cstdint>

#include "tools/autoplay/Standing.h"

namespace app {

using tools::Standing;

class Progress {
 public:
  // A run that ends after `totalFrames` frames or `totalSeconds` of game time (0: no such
  // end; without either there is no percentage, only the minute lines). Nothing is shown
  // when not `enabled` (quiet runs, windowed play).
  Progress(int64_t totalFrames, double totalSeconds, bool enabled)
      : totalFrames_(totalFrames), totalSeconds_(totalSeconds), enabled_(enabled) {}
  void Frame(int64_t done, double gameSeconds);
  // True when game time has passed a whole minute that has no line yet.
  bool MinuteDue(double gameSeconds) const { return enabled_ && gameSeconds >= 60.0 * double(minutesShown_ + 1); }
  void Minute(const Standing& standing);
  // Ends the rewritten line (if one was shown) before the summary is printed.
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  double Fraction(int64_t done, double gameSeconds) const;
  int64_t totalFrames_;
  double totalSeconds_;
  bool enabled_;
  bool shown_ = false;
  int64_t minutesShown_ = 0;
  Clock::time_point started_ = Clock::now();
  Clock::time_point lastShown_ = started_;
};

}  // namespace app
