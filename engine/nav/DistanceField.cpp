#include "engine/nav/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Two passes: each cell takes the smallest of itself and each neighbour already passed plus
// the step. A minimum is the same whatever order its values come in, so a row first takes
// the row passed before (a loop without a chain from cell to cell) and then its neighbour
// along the row.
void DistanceField::Spread(const NavGrid& grid, std::span<float> d) {
  if (grid.columns <= 0 || grid.rows <= 0 || d.size() != grid.size()) return;
  const float straight = grid.cell, diagonal = grid.cell * std::sqrt(2.0f);
  const int columns = grid.columns, rows = grid.rows, last = columns - 1;
  auto fromRow = [&](float* row, const float* before) {
    if (last == 0) {
      row[0] = std::min(row[0], before[0] + straight);
      return;
    }
    row[0] = std::min(std::min(row[0], before[0] + straight), before[1] + diagonal);
    for (int x = 1; x < last; ++x)
      row[x] = std::min(std::min(std::min(row[x], before[x] + straight), before[x - 1] + diagonal), before[x + 1] + diagonal);
    row[last] = std::min(std::min(row[last], before[last] + straight), before[last - 1] + diagonal);
  };
  for (int z = 0; z < rows; ++z) {
    float* row = d.data() + static_cast<size_t>(z) * columns;
    if (z > 0) fromRow(row, row - columns);
    for (int x = 1; x <= last; ++x) row[x] = std::min(row[x], row[x - 1] + straight);
  }
  for (int z = rows - 1; z >= 0; --z) {
    float* row = d.data() + static_cast<size_t>(z) * columns;
    if (z < rows - 1) fromRow(row, row + columns);
    for (int x = last - 1; x >= 0; --x) row[x] = std::min(row[x], row[x + 1] + straight);
  }
}

}  // namespace engine
