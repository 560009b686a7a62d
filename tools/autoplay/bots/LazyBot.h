#pragma once
// Plays the plan the least it can: it drops the joystick for long pauses and sells only
// once the container is full (or nothing more comes into it).
#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/bots/Bot.h"
#include "tools/autoplay/bots/BotDice.h"
#include "tools/autoplay/bots/Lapse.h"
#include "tools/autoplay/bots/SellWatch.h"

namespace tools {

class LazyBot : public Bot {
 public:
  LazyBot(engine::Engine& engine, const LazyProfile& profile, uint32_t seed)
      : engine_(engine), profile_(profile), dice_(seed), autoplay_(engine), sell_(kFull) {}
  void Steer() override;

 private:
  static constexpr int kFull = 1000;

  engine::Engine& engine_;
  LazyProfile profile_;
  BotDice dice_;
  Autoplay autoplay_;
  Lapse lapse_;
  SellWatch sell_;
  double last_ = 0;
};

}  // namespace tools
