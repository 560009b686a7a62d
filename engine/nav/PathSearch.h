#pragma once
// The cheapest way over a grid from one cell to another, stepping to any of a cell's eight
// neighbours (A*). Each cell has a cost per metre walked into it, infinity where no way may
// go; ties go the same way on every search, so one question always gets one answer.
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/nav/NavGrid.h"

namespace engine {

class PathSearch {
 public:
  static constexpr float kBlocked = std::numeric_limits<float>::max();

  // The cells from `start` to `goal`, both included, or empty when no way joins them.
  // `stepCost` holds one value per cell of `grid` (at least 1 where a way may go).
  std::vector<int> Find(const NavGrid& grid, std::span<const float> stepCost, int start, int goal);
  // The same into `path` (cleared first), whose memory is kept from one search to the next.
  void Find(const NavGrid& grid, std::span<const float> stepCost, int start, int goal, std::vector<int>& path);

 private:
  // A cell's working state, kept from one search to the next, side by side so that a cell
  // reached costs one cache line.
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
  NavGrid nodesFor_{};  // the grid the nodes were kept for
};

}  // namespace engine
