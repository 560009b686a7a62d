#include "engine/nav/PathSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {
bool SameGrid(const NavGrid& a, const NavGrid& b) {
  return a.left == b.left && a.back == b.back && a.cell == b.cell && a.columns == b.columns && a.rows == b.rows;
}
}  // namespace

std::vector<int> PathSearch::Find(const NavGrid& grid, std::span<const float> stepCost, int start, int goal) {
  std::vector<int> path;
  Find(grid, stepCost, start, goal, path);
  return path;
}

void PathSearch::Find(const NavGrid& grid, std::span<const float> stepCost, int start, int goal,
                      std::vector<int>& path) {
  path.clear();
  const int cells = static_cast<int>(grid.size());
  if (stepCost.size() != grid.size() || start < 0 || goal < 0 || start >= cells || goal >= cells) return;
  // A cell's cost counts only when it was reached in this search; the estimates kept are
  // those of the grid they were measured on.
  if (nodes_.size() != grid.size() || !SameGrid(grid, nodesFor_)) {
    nodes_.assign(grid.size(), Node{});
    nodesFor_ = grid;
    search_ = 0;
  }
  if (++search_ == 0) {  // the counter came round: forget every earlier search
    for (Node& node : nodes_) node.reached = 0;
    search_ = 1;
  }
  const int columns = grid.columns;
  const Vec3 end = grid.Centre(goal);
  // A cell's estimate of the way left is worked out when it is first reached on the way to
  // this goal; searches come back to the same goal as a walker goes.
  auto reach = [&](int cell, int x, int z, float c, int from) {
    Node& node = nodes_[static_cast<size_t>(cell)];
    if (node.leftGoal != goal) {
      node.left = mathf::Hypot(grid.CentreX(x) - end.x, grid.CentreZ(z) - end.z);
      node.leftGoal = goal;
    }
    node.reached = search_;
    node.cost = c;
    node.previous = from;
  };
  // A heap ordered as std::priority_queue orders it, on a buffer that is kept.
  using Entry = std::pair<float, int>;
  const std::greater<Entry> later;
  frontier_.clear();
  auto push = [&](Entry e) {
    frontier_.push_back(e);
    std::push_heap(frontier_.begin(), frontier_.end(), later);
  };
  reach(start, start % columns, start / columns, 0, -1);
  push({nodes_[static_cast<size_t>(start)].left, start});
  while (!frontier_.empty()) {
    const auto [estimate, cell] = frontier_.front();
    std::pop_heap(frontier_.begin(), frontier_.end(), later);
    frontier_.pop_back();
    if (cell == goal) break;
    const Node& node = nodes_[static_cast<size_t>(cell)];
    const float here = node.cost;
    if (estimate - node.left > here + 1e-4f) continue;  // a stale entry
    const int cx = cell % columns, cz = cell / columns;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, nz = cz + dz;
        if ((dx == 0 && dz == 0) || !grid.Inside(nx, nz)) continue;
        const int next = nz * columns + nx;
        const float cost = stepCost[static_cast<size_t>(next)];
        if (cost == kBlocked) continue;
        const float step = (dx != 0 && dz != 0 ? std::sqrt(2.0f) : 1.0f) * grid.cell * cost;
        const float via = here + step;
        const Node& seen = nodes_[static_cast<size_t>(next)];
        if (seen.reached == search_ && via >= seen.cost) continue;
        reach(next, nx, nz, via, cell);
        push({via + seen.left, next});
      }
  }
  const Node& last = nodes_[static_cast<size_t>(goal)];
  if (last.reached != search_) return;
  for (int cell = goal; cell >= 0; cell = nodes_[static_cast<size_t>(cell)].previous) path.push_back(cell);
  std::reverse(path.begin(), path.end());
}

}  // namespace engine
