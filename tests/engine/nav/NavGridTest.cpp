// The distance field and the path search against plain answers worked out cell by cell on
// small random grids: the distance to the nearest marked cell over straight and diagonal
// steps, and the cheapest way by Dijkstra's search over the same steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <random>
#include <vector>

#include "engine/nav/DistanceField.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/PathSearch.h"

namespace {

using engine::NavGrid;
using engine::PathSearch;

// Checks the grid's index arithmetic, the distance field and the path search against slower
// answers computed here. The distances come from a formula over all marks, the path costs from a
// plain Dijkstra search, and StepLength gives that search and the path check the same measure. The
// random grids use fixed seeds, so a failing round comes back on the next run. kFar stands for a
// distance not yet known and, once a search is over, for a cell that cannot be reached.
constexpr float kFar = std::numeric_limits<float>::max();

// The origin lies off zero and differs per axis, so a forgotten offset or swapped axes give wrong
// cells. Cells are numbered row by row: z * columns + x.
NavGrid Grid(int columns, int rows) { return NavGrid{.left = -2, .back = 3, .cell = 0.25f, .columns = columns, .rows = rows}; }

// Expects neighbouring cells; it tells a diagonal only by both column and row changing. With 5
// columns, 0 to 5 is 0.25 long and 0 to 6 is about 0.354.
float StepLength(const NavGrid& g, int a, int b) {
  const bool diagonal = a % g.columns != b % g.columns && a / g.columns != b / g.columns;
  return (diagonal ? std::sqrt(2.0f) : 1.0f) * g.cell;
}

TEST(NavGrid, CellsAndCentresAgree) {
  const NavGrid g = Grid(5, 4);
  EXPECT_EQ(g.CellAt(-2.0f, 3.0f), 0);
  // (-0.76 + 2) / 0.25 = 4.96 gives column 4, and (3.99 - 3) / 0.25 = 3.96 gives row 3.
  EXPECT_EQ(g.CellAt(-0.76f, 3.99f), 3 * 5 + 4);
  // Just left of the grid the quotient is -0.04, which a cast to int would turn into column 0; it
  // has to count as outside.
  EXPECT_EQ(g.CellAt(-2.01f, 3.5f), -1);
  // The far edges are exclusive: -2 + 5 * 0.25 = -0.75 already lies outside, as does 3 + 4 * 0.25
  // = 4 on the next line.
  EXPECT_EQ(g.CellAt(-0.75f, 3.5f), -1);
  EXPECT_EQ(g.CellAt(-1.5f, 4.0f), -1);
  for (int c = 0; c < static_cast<int>(g.size()); ++c) EXPECT_EQ(g.CellAt(g.Centre(c)), c);
}

TEST(DistanceField, EveryCellGetsItsDistanceToTheNearestMark) {
  std::mt19937 random(7);
  // The single cell and the one-cell-wide strips have no neighbours on some sides, where a sweep
  // could run over the edge.
  for (auto [columns, rows] : {std::pair{1, 1}, {1, 9}, {9, 1}, {2, 2}, {17, 11}, {30, 23}}) {
    const NavGrid g = Grid(columns, rows);
    std::vector<float> d(g.size(), kFar);
    std::vector<int> marks;
    // The middle cell is always a mark, so even the smallest grid has one and every cell has a
    // finite distance.
    for (int c = 0; c < static_cast<int>(g.size()); ++c)
      if (random() % 13 == 0 || c == static_cast<int>(g.size()) / 2) {
        d[static_cast<size_t>(c)] = 0;
        marks.push_back(c);
      }
    engine::DistanceField::Spread(g, d);
    for (int c = 0; c < static_cast<int>(g.size()); ++c) {
      float want = kFar;
      for (int m : marks) {
        // The shorter offset is walked diagonally and the rest straight: 5 across and 2 down make
        // 3 straight and 2 diagonal steps, 0.75 + 0.707 = 1.457.
        const int dx = std::abs(c % columns - m % columns), dz = std::abs(c / columns - m / columns);
        want = std::min(want, g.cell * static_cast<float>(std::max(dx, dz) - std::min(dx, dz)) +
                                  g.cell * std::sqrt(2.0f) * static_cast<float>(std::min(dx, dz)));
      }
      EXPECT_NEAR(d[static_cast<size_t>(c)], want, 1e-4f) << columns << "x" << rows << " cell " << c;
    }
  }
}

// Dijkstra's cheapest cost from `start` to every cell, as the search counts a step.
std::vector<float> Cheapest(const NavGrid& g, const std::vector<float>& cost, int start) {
  std::vector<float> best(g.size(), kFar);
  using Entry = std::pair<float, int>;
  // std::greater turns the queue round, so the cheapest open cell is on top.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  best[static_cast<size_t>(start)] = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [here, cell] = open.top();
    open.pop();
    // A cell is pushed again each time its cost falls. Its older, dearer entries stay in the queue
    // and are skipped here.
    if (here > best[static_cast<size_t>(cell)]) continue;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = cell % g.columns + dx, z = cell / g.columns + dz;
        // Column and row are tested before they become an index; past the right edge the index
        // would name the first cell of the next row.
        if ((dx == 0 && dz == 0) || !g.Inside(x, z)) continue;
        const int next = z * g.columns + x;
        if (cost[static_cast<size_t>(next)] == PathSearch::kBlocked) continue;
        // A step costs its length times the cost of the cell entered, so the start's own cost
        // never counts.
        const float via = here + StepLength(g, cell, next) * cost[static_cast<size_t>(next)];
        if (via < best[static_cast<size_t>(next)]) {
          best[static_cast<size_t>(next)] = via;
          open.push({via, next});
        }
      }
  }
  return best;
}

// On random grids of walls and dearer ground: a way is found exactly when one exists, it
// steps from neighbour to neighbour over open cells, costs what the cheapest way costs, and
// the same question asked again after others gets the same answer.
TEST(PathSearch, FindsTheCheapestWayWhereOneExists) {
  std::mt19937 random(11);
  PathSearch search;
  int found = 0, none = 0;
  for (int round = 0; round < 60; ++round) {
    const NavGrid g = Grid(4 + static_cast<int>(random() % 20), 4 + static_cast<int>(random() % 20));
    std::vector<float> cost(g.size());
    for (float& c : cost) c = random() % 5 < 2 ? PathSearch::kBlocked : 1.0f + static_cast<float>(random() % 4);
    const int start = static_cast<int>(random() % g.size()), goal = static_cast<int>(random() % g.size());
    // Both ends are opened after the walls are drawn. They may be the same cell, and then the
    // cheapest cost is 0.
    cost[static_cast<size_t>(start)] = cost[static_cast<size_t>(goal)] = 1;
    const std::vector<int> path = search.Find(g, cost, start, goal);
    const float cheapest = Cheapest(g, cost, start)[static_cast<size_t>(goal)];
    if (cheapest == kFar) {
      EXPECT_TRUE(path.empty()) << "round " << round;
      ++none;
      continue;
    }
    ++found;
    ASSERT_FALSE(path.empty()) << "round " << round;
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path.back(), goal);
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) {
      const int a = path[i - 1], b = path[i];
      EXPECT_LE(std::abs(a % g.columns - b % g.columns), 1);
      EXPECT_LE(std::abs(a / g.columns - b / g.columns), 1);
      ASSERT_NE(cost[static_cast<size_t>(b)], PathSearch::kBlocked);
      total += StepLength(g, a, b) * cost[static_cast<size_t>(b)];
    }
    // Costs are compared, not cells, because several ways can be equally cheap.
    EXPECT_NEAR(total, cheapest, 1e-3f * std::max(1.0f, cheapest)) << "round " << round;
    // The same search object answers the reverse question and one on a smaller grid in between, so
    // anything it carried over from them could change the repeated answer.
    search.Find(g, cost, goal, start);
    search.Find(Grid(3, 3), std::vector<float>(9, 1.0f), 0, 8);
    EXPECT_EQ(search.Find(g, cost, start, goal), path) << "round " << round;
  }
  // Guards the test itself: grids that were all open or all walled off would leave one branch
  // untried.
  EXPECT_GT(found, 10);
  EXPECT_GT(none, 0);
}

TEST(PathSearch, RefusesCellsOffTheGrid) {
  PathSearch search;
  const NavGrid g = Grid(3, 3);
  const std::vector<float> cost(9, 1.0f);
  EXPECT_TRUE(search.Find(g, cost, -1, 4).empty());
  EXPECT_TRUE(search.Find(g, cost, 0, 9).empty());
  // Four costs cannot describe nine cells, so the search must refuse before it reads past their
  // end.
  EXPECT_TRUE(search.Find(g, std::vector<float>(4, 1.0f), 0, 3).empty()) << "costs of another grid";
  // A way from a cell to itself is that one cell, not the empty path that means none was found.
  EXPECT_EQ(search.Find(g, cost, 4, 4), std::vector<int>{4});
}

}  // namespace
