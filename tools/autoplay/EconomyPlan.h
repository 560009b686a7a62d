#pragma once
// The scripted player's errands between rolling fish: selling roe at the roe shop, buying
// the cheapest affordable upgrade or plot, and claiming the idle fisherman's catch. It only
// reads the game's state; the errands are done by walking (the caller steers the joystick
// to the step's target) and by tapping the tool shop's buttons (the caller taps where the
// step says) as a thumb would.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Engine;
class Button;
}  // namespace engine
class Fisherman;

namespace tools {

// How a player runs the plan's errands. The defaults are the plan's own: sell at 90 % full
// and buy the cheapest affordable thing first.
struct PlanTuning {
  int sellAtPermille = 900;  // container fill (of 1000) at which roe is sold
  // Given the affordable things, cheapest first (true for an upgrade, false for a plot),
  // the index of the one to buy.
  std::function<size_t(const std::vector<bool>& upgrades)> choose;
};

class EconomyPlan {
 public:
  using Tuning = PlanTuning;

  explicit EconomyPlan(engine::Engine& engine, Tuning tuning = {}) : engine_(engine), tuning_(std::move(tuning)) {}

  struct Step {
    engine::Vec3 target;
    bool arrived = false;  // stand still: he is where the errand is done
    std::optional<engine::Vec2> tap;  // a button to tap there (screen pixels)
  };
  void SetSellAt(int permille) { tuning_.sellAtPermille = permille; }
  // The errand's next step, or none when there is no errand (roll fish, collect roe).
  std::optional<Step> Next(Fisherman& fisherman);

 private:
  enum class Goal { None, Sell, Upgrade, Claim, Buy };
  void Choose(Fisherman& fisherman);
  bool Done(Fisherman& fisherman);
  // Where to tap for the chosen upgrade, when its button shows and a tap is due.
  std::optional<engine::Vec2> TapChosenUpgrade();
  engine::Button* ChosenButton() const;

  struct Offer {
    Goal goal;
    int32_t price;
    engine::Ref<engine::SceneObject> site;
    int upgrade;
  };
  void Take(const Offer& offer);

  engine::Engine& engine_;
  Tuning tuning_;
  Goal goal_ = Goal::None;
  engine::Ref<engine::SceneObject> site_;  // the pad, plot or idle fisherman of the errand
  int upgrade_ = 0;                        // 0 roller, 1 container, 2 speed
  int frames_ = 0;                         // spent on the errand
  int lastTap_ = 0;
  bool stepOut_ = false;  // walking away from the idle fisherman to come back to him
};

}  // namespace tools
