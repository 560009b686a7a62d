#pragma once
// Plays the plan the least it can: it drops the joystick for long pauses and sells only
// once the container is full, or once nothing more has come into it for a while (the fish
// left are too hard for the roller, or gone).
#include <cstdint>

#include "app/Autoplay.h"
#include "app/bots/Bot.h"
#include "app/bots/BotDice.h"
#include "app/bots/Lapse.h"

namespace app {

class LazyBot : public Bot {
 public:
  LazyBot(engine::Engine& engine, const LazyProfile& profile, uint32_t seed)
      : engine_(engine), profile_(profile), dice_(seed), autoplay_(engine, EconomyPlan::Tuning{kFull, {}}) {}
  void Steer() override;

 private:
  static constexpr int kFull = 1000;
  // Decides between selling only when full and selling what it holds; `playedDt` is the
  // play since the last frame (pauses do not count).
  void WatchContainer(double playedDt);

  engine::Engine& engine_;
  LazyProfile profile_;
  BotDice dice_;
  Autoplay autoplay_;
  Lapse lapse_;
  double last_ = 0;
  int64_t held_ = 0;
  double stalled_ = 0;  // seconds of play since the roe held last changed
};

}  // namespace app
