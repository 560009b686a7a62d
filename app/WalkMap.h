#pragma once
// The scripted player's picture of where the fisherman can walk: a grid over the level that
// holds, for every cell, how far it is from the edge of the walkable floor and from the
// nearest prop, measured once with the physics world's own queries (a ray down for the
// floor, a sphere swept down for props). A cell is open when the fisherman and his roller
// fit there with room to turn; paths run over open cells and keep clear of props where
// there is room.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ColliderExtent.h"
#include "engine/physics/LayerMask.h"

namespace app {

class WalkMap {
 public:
  // Measures the grid for the current physics world, or takes what was measured for the
  // same colliders before.
  void Build(uint32_t floorLayers, uint32_t obstacleLayers);
  bool built() const { return !edge_.empty(); }

  // A path from `from` to `to` over open cells, as world points (the last one is the open
  // cell nearest to `to`), or empty when there is none. Each end may lie off the open
  // cells (he stands at a pad beside a prop); it is joined to the nearest open cell.
  std::vector<engine::Vec3> Path(engine::Vec3 from, engine::Vec3 to);
  // Whether the straight way from `a` to `b` stays on open cells.
  bool Clear(engine::Vec3 a, engine::Vec3 b) const;
  // Whether both maps hold the same distances in every cell.
  bool SameCells(const WalkMap& other) const { return edge_ == other.edge_ && obstacle_ == other.obstacle_; }

 private:
  static int Cell(engine::Vec3 p);  // -1 outside the grid
  static engine::Vec3 Centre(int cell);
  bool Open(int cell) const { return cell >= 0 && open_[static_cast<size_t>(cell)] != 0; }
  float StepCost(int cell) const;
  int NearestOpen(int cell, float within) const;
  void Distances(std::vector<float>& d) const;
  // Per cell, bit 0: no floor under it, bit 1: a prop in it, as the physics world answers,
  // asked where `wanted` has the bit set.
  void Measure(engine::LayerMask floors, engine::LayerMask props, const std::vector<uint8_t>& wanted,
               std::vector<uint8_t>& marks) const;

  // The cells found without floor or with a prop, for the colliders described.
  struct Measured {
    std::vector<float> colliders;  // engine::Physics::DescribeColliders of floors, then props
    std::vector<engine::ColliderExtent> extents;  // of each collider described, floors first
    size_t floorCount = 0;                        // how many of them are floors
    size_t propsAt = 0;                           // where the props begin in `colliders`
    std::vector<uint8_t> marks;                   // bit 0: no floor, bit 1: a prop
  };
  static constexpr size_t kMeasuredKept = 32;
  const Measured* Find(const std::vector<float>& colliders) const;
  // The cells whose marks may differ between the world `before` describes and `now`: those
  // near a collider of one that the other does not hold as it is.
  static std::vector<uint8_t> Changed(const Measured& before, const Measured& now);

  std::vector<float> edge_;      // metres to the nearest cell without floor
  std::vector<float> obstacle_;  // metres to the nearest cell with a prop
  std::vector<uint8_t> open_;    // 1 where the fisherman fits
  std::vector<float> stepCost_;  // StepCost of each open cell, infinity for the others

  // The path search's working state per cell, kept between searches, side by side so that
  // a cell reached costs one cache line.
  struct Node {
    uint32_t reached = 0;  // the search that last reached the cell
    float cost = 0;
    float left = 0;       // straight distance to the goal
    int leftGoal = -1;    // the goal cell `left` was measured to
    int previous = -1;
  };
  std::vector<Node> nodes_;
  uint32_t search_ = 0;
  std::vector<std::pair<float, int>> frontier_;
  std::vector<Measured> measured_;  // oldest first
  int lastMeasured_ = -1;           // the entry the map was last built from, if any
};

}  // namespace app
