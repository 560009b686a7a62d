#pragma once
// Distances over a grid: given 0 in the cells that hold something (a prop, no floor) and
// infinity elsewhere, each cell gets the length of the shortest way of straight and diagonal
// steps to the nearest such cell (a chamfer distance, never shorter than the straight line).
#include <span>

#include "engine/nav/NavGrid.h"

namespace engine {

class DistanceField {
 public:
  // `d` holds one value per cell of `grid`, in the grid's order.
  static void Spread(const NavGrid& grid, std::span<float> d);
};

}  // namespace engine
