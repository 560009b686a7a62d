#pragma once
// Plays the autoplay's plan with no waste: always after roe, fish or the next errand, the
// cheapest affordable purchase first.
#include "app/Autoplay.h"
#include "app/bots/Bot.h"

namespace app {

class OptimalBot : public Bot {
 public:
  OptimalBot(engine::Engine& engine, const OptimalProfile& profile)
      : autoplay_(engine, EconomyPlan::Tuning{profile.sellAtPermille, {}}) {}
  void Steer() override { autoplay_.Steer(); }

 private:
  Autoplay autoplay_;
};

}  // namespace app
