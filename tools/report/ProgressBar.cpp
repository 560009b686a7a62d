/*
 * Turns a count of finished runs into a progress line on stderr, timed from the object's
 * construction. Done may be called for every run, as it thins out plain lines itself; Finish
 * closes the redrawn bar after the last call.
 */
#include "tools/report/ProgressBar.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "tools/report/Readable.h"

namespace tools {
namespace {
constexpr int kBarWidth = 30;
// Plain lines: one per run for a short report, else one every 5 % of the runs.
constexpr size_t kPlainEvery = 20;
}  // namespace

ProgressBar::ProgressBar(size_t total, bool terminal) : total_(total), terminal_(terminal) {}

void ProgressBar::Done(size_t done) {
  const double elapsed = std::chrono::duration<double>(Clock::now() - started_).count();
  const double fraction = total_ ? static_cast<double>(done) / static_cast<double>(total_) : 1;
  // Assumes the remaining runs take as long as those done: 25 of 100 after 60 s leaves 60 * 0.75 /
  // 0.25 = 180 s. With none done there is no estimate, which also avoids dividing by 0.
  const std::string left = done ? ", about " + Duration(elapsed * (1 - fraction) / fraction) + " left" : "";
  const std::string counts = fmt::format("{} of {} runs, {} elapsed{}", done, total_, Duration(elapsed), left);
  if (terminal_) {
    const int filled = static_cast<int>(fraction * kBarWidth + 0.5);
    std::fprintf(stderr, "\r  [%s%s] %s   ", std::string(filled, '#').c_str(), std::string(kBarWidth - filled, '.').c_str(),
                 counts.c_str());
  } else {
    // Rounded up, so 45 runs print every 3. The first and last counts are printed regardless of
    // the step.
    const size_t step = total_ > kPlainEvery ? (total_ + kPlainEvery - 1) / kPlainEvery : 1;
    if (done != 0 && done != total_ && done - lastPlain_ < step) return;
    lastPlain_ = done;
    std::fprintf(stderr, "  %s\n", counts.c_str());
  }
  std::fflush(stderr);
}

void ProgressBar::Finish() {
  if (terminal_) std::fprintf(stderr, "\n");
}

}  // namespace tools
