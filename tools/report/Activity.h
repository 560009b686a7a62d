#pragma once
// What the fisherman spends a frame on, read from the level as it stands: standing at a
// shop, a plot's mat or the idle fisherman; rolling (moving over or next to a fish that
// still holds roe); walking (moving elsewhere); or waiting (standing anywhere else).
#include <array>
#include <optional>

#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace tools {

enum class Activity { Rolling, Walking, Shops, Idle };
inline constexpr std::array<const char*, 4> kActivityNames = {"rolling", "walking", "shops", "idle"};

class ActivityClock {
 public:
  // Adds the frame's `dt` to what the fisherman did in it.
  void Observe(engine::Engine& engine, double dt);
  double seconds(Activity a) const { return seconds_[static_cast<size_t>(a)]; }

 private:
  Activity Classify(engine::Engine& engine, engine::Vec3 at, bool moving) const;
  std::optional<engine::Vec3> last_;
  std::array<double, 4> seconds_{};
};

}  // namespace tools
