#pragma once
// Shows how far a long headless run has got: one line on stderr every few seconds of wall
// time, so that an hour of game time run in seconds does not look stuck.
#include <chrono>
#include <cstdint>

namespace app {

class Progress {
 public:
  // `total` frames; nothing is shown for runs without an end or when `quiet`.
  Progress(int64_t total, bool quiet) : total_(total), enabled_(!quiet && total > 0) {}
  void Frame(int64_t done, float gameSeconds);
  // Ends the progress line (if one was shown) before the summary is printed.
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  int64_t total_;
  bool enabled_;
  bool shown_ = false;
  Clock::time_point started_ = Clock::now();
  Clock::time_point lastShown_ = started_;
};

}  // namespace app
