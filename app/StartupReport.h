#pragma once
// How long the program takes to show the level: the clock starts at main() entry, the
// start-up phases are marked as they end, and once the first frame that draws the level is
// done, one line gives the total and the parts (information level, so --quiet hides it).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class StartupReport {
 public:
  StartupReport();

  // The phase that has just ended, named for the line ("window", "content"...).
  void Mark(const char* phase);
  // After every frame: the first frame after the level scene became active draws it; then
  // the line is logged, once. Runs of a single scene count their first frame.
  void Frame(engine::Engine& engine, int64_t frame);

  bool done() const { return done_; }
  // Milliseconds from main() entry to the end of the first frame, and of the level's.
  double firstFrameMs() const { return firstFrameMs_; }
  double levelFrameMs() const { return levelFrameMs_; }
  std::string Line() const;

 private:
  double Now() const;

  std::chrono::steady_clock::time_point start_;
  double cpuBeforeMain_ = 0;  // ms of CPU the process used before main(): loading libraries
  double last_ = 0;
  std::vector<std::pair<const char*, double>> phases_;
  std::vector<double> frames_;  // ms each frame took, up to the level's
  double firstFrameMs_ = -1, levelFrameMs_ = -1;
  int64_t levelLoadedAfter_ = -1, levelFrame_ = -1;
  bool done_ = false;
};

}  // namespace app
