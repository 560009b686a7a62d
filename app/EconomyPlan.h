#pragma once
// The scripted player's errands between rolling fish: selling roe at the roe shop, buying
// the cheapest affordable upgrade or plot, and claiming the idle fisherman's catch. It only
// reads the game's state; the errands are done by walking (the caller steers the joystick
// to the step's target) and by tapping the tool shop's buttons as a thumb would.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Engine;
class Button;
}  // namespace engine
class Fisherman;

namespace app {

class EconomyPlan {
 public:
  explicit EconomyPlan(engine::Engine& engine) : engine_(engine) {}

  struct Step {
    engine::Vec3 target;
    bool arrived = false;  // stand still: he is where the errand is done
  };
  // The errand's next step, or none when there is no errand (roll fish, collect roe).
  std::optional<Step> Next(Fisherman& fisherman);

 private:
  enum class Goal { None, Sell, Upgrade, Claim, Buy };
  void Choose(Fisherman& fisherman);
  bool Done(Fisherman& fisherman);
  void TapChosenUpgrade();
  engine::Button* ChosenButton() const;

  engine::Engine& engine_;
  Goal goal_ = Goal::None;
  engine::Ref<engine::SceneObject> site_;  // the pad, plot or idle fisherman of the errand
  int upgrade_ = 0;                        // 0 roller, 1 container
  int frames_ = 0;                         // spent on the errand
  int lastTap_ = 0;
};

}  // namespace app
