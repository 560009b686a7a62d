#pragma once
// Shows on stderr how far the report's runs have got: runs done of the total, the time
// since they began and an estimate of the time left. On a terminal it is one bar redrawn in
// place; otherwise (a log, a pipe) a plain line now and then.
#include <chrono>
#include <cstddef>

namespace tools {

class ProgressBar {
 public:
  ProgressBar(size_t total, bool terminal);
  void Done(size_t done);
  // Ends the bar's line.
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  size_t total_;
  bool terminal_;
  size_t lastPlain_ = 0;
  Clock::time_point started_ = Clock::now();
};

}  // namespace tools
