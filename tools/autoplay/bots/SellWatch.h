#pragma once
// When a bot goes to sell: at its own container fill, or with whatever it holds once nothing
// more has come into the container for a while of play (the fish left are too hard for the
// roller or out of reach), so a bot that waits for a full container never waits forever.
#include <cstdint>

#include "tools/autoplay/EconomyPlan.h"

namespace engine {
class Engine;
}

namespace tools {

class SellWatch {
 public:
  explicit SellWatch(int sellAtPermille) : sellAt_(sellAtPermille) {}
  // Call before the plan steers; `playedDt` is the play since the last call (pauses do not
  // count).
  void Update(engine::Engine& engine, EconomyPlan& plan, double playedDt);

 private:
  int sellAt_;
  int64_t held_ = 0;
  double stalled_ = 0;  // seconds of play since the roe held last changed
};

}  // namespace tools
