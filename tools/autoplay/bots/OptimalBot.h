#pragma once
// Plays the autoplay's plan with no waste: always after roe, fish or the next errand, the
// cheapest affordable purchase first, and to the roe shop only with a container as full as
// its profile says (or once nothing more comes into it).
#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/bots/Bot.h"
#include "tools/autoplay/bots/SellWatch.h"

namespace tools {

class OptimalBot : public Bot {
 public:
  OptimalBot(engine::Engine& engine, const OptimalProfile& profile)
      : engine_(engine), autoplay_(engine), sell_(profile.sellAtPermille) {}
  void Steer() override;

 private:
  engine::Engine& engine_;
  Autoplay autoplay_;
  SellWatch sell_;
  double last_ = 0;
};

}  // namespace tools
