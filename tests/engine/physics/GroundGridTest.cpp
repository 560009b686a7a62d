// The ground grid may list more boxes than meet a query, never fewer: every box that holds
// a point is listed at that point, and every box that overlaps an extent is visited.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/internal/GroundGrid.h"

namespace {

using engine::GroundGrid;

bool Holds(const GroundGrid::Extent& b, float x, float z) {
  return x >= b.minX && x <= b.maxX && z >= b.minZ && z <= b.maxZ;
}

// Small props, a long railing, a deck far larger than the grid's cells, a box with no
// extent, and boxes at the far ends, probed at random points and over random extents.
TEST(GroundGrid, ListsEveryBoxThatMayMeetAQuery) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-30, 30), size(0, 3);
  std::vector<GroundGrid::Extent> boxes = {
      {-0.5f, -14, 0.5f, 30}, {-400, -2, 400, 2}, {3, 3, 3, 3}, {-30, -30, -29.9f, -29.9f}, {29.9f, 29.9f, 30, 30}};
  for (int i = 0; i < 60; ++i) {
    const float x = coordinate(random), z = coordinate(random);
    boxes.push_back({x, z, x + size(random), z + size(random)});
  }
  GroundGrid grid;
  grid.Build(boxes);
  int missed = 0;
  for (int i = 0; i < 20000; ++i) {
    const float x = coordinate(random), z = coordinate(random);
    std::vector<bool> listed(boxes.size());
    for (uint32_t b : grid.At(x, z)) listed[b] = true;
    for (size_t b = 0; b < boxes.size(); ++b) missed += Holds(boxes[b], x, z) && !listed[b];
    const GroundGrid::Extent e{x, z, x + size(random), z + size(random)};
    std::vector<bool> visited(boxes.size());
    grid.Any(e, [&](uint32_t b) { visited[b] = true; return false; });
    for (size_t b = 0; b < boxes.size(); ++b) {
      const bool overlaps = !(e.maxX < boxes[b].minX || e.minX > boxes[b].maxX || e.maxZ < boxes[b].minZ ||
                              e.minZ > boxes[b].maxZ);
      missed += overlaps && !visited[b];
    }
  }
  EXPECT_EQ(missed, 0);
  // Points and extents that are not finite meet everything.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(grid.At(nan, 0).size(), boxes.size());
  size_t visits = 0;
  grid.Any({0, nan, 1, 1}, [&](uint32_t) { ++visits; return false; });
  EXPECT_EQ(visits, boxes.size());
}

}  // namespace
