#pragma once
// The state of a run at one moment, as a replay checks it: the readable values a person
// compares (level, balances, the container, the fisherman's place, plots, fish and roe) and a
// hash of where every object stands, which catches what the readable values do not show.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace tools::replay {

struct StateDigest {
  int64_t frame = 0;   // the frame after which it was taken (the first is 1)
  int64_t second = 0;  // whole seconds of unscaled game time reached then
  int level = 0;
  static constexpr size_t kBalances = 5;
  std::array<int64_t, kBalances> balances{};  // gold and the four kinds of roe
  float containerFill = 0;
  bool fisherman = false;
  engine::Vec3 fishermanAt{};
  int plotsBought = 0;
  int fish = 0;
  int roeOnGround = 0;
  int roeFlying = 0;
  uint32_t objects = 0;  // hash of every active object's position

  // Allocates nothing, so a window that records its session keeps its frames free of it.
  static StateDigest Read(engine::Engine& engine, int64_t frame, int64_t second);
  // What differs, as "gold 120 (recorded) but 118 (now)"; empty when nothing does.
  static std::vector<std::string> Differences(const StateDigest& recorded, const StateDigest& now);
};

}  // namespace tools::replay
