#include "app/WalkMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <functional>

#include "engine/physics/Physics.h"

namespace app {
namespace {

using engine::Vec3;

// The grid covers every level's ground with all its plots bought.
constexpr float kCell = 0.25f;
constexpr float kLeft = -16, kBack = -14, kRight = 16, kFront = 30;
constexpr float kTop = 6, kDepth = 12;  // floor rays and prop sweeps start this high and reach this far
constexpr float kPropProbe = 0.18f;     // radius of the sweep that finds props in a cell
// Room the fisherman needs: his body and the roller's half width beside a prop; the roller's
// corners on the floor along an edge.
constexpr float kPropClear = 0.8f;
constexpr float kEdgeClear = 0.8f;
// Cells closer than this to a prop or an edge cost more, so paths keep to open ground.
constexpr float kComfort = 1.6f;
constexpr float kInfinity = std::numeric_limits<float>::max();
constexpr int kColumns = static_cast<int>((kRight - kLeft) / kCell);
constexpr int kRows = static_cast<int>((kFront - kBack) / kCell);
constexpr size_t kCells = static_cast<size_t>(kColumns) * kRows;

// The centre of column `x` and of row `z` in world coordinates.
float ColumnX(int x) { return kLeft + (static_cast<float>(x) + 0.5f) * kCell; }
float RowZ(int z) { return kBack + (static_cast<float>(z) + 0.5f) * kCell; }

float Flat(Vec3 a, Vec3 b) { return engine::mathf::Hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void WalkMap::Build(uint32_t floorLayers, uint32_t obstacleLayers) {
  const size_t n = kCells;
  edge_.assign(n, kInfinity);
  obstacle_.assign(n, kInfinity);
  const engine::LayerMask floors(floorLayers), props(obstacleLayers);
  // The same colliders on the same layers answer every query the same: a world measured
  // before (a level played again, with as many plots) is not measured again.
  std::vector<float> seen;
  bool described = engine::Physics::DescribeColliders(floors, engine::QueryTriggers::Ignore, seen);
  seen.push_back(static_cast<float>(seen.size()));  // where the props begin
  described = described && engine::Physics::DescribeColliders(props, engine::QueryTriggers::Ignore, seen);
  const Measured* known = described ? Find(seen) : nullptr;
  std::vector<uint8_t> marks = known ? known->marks : Measure(floors, props);  // bit 0: no floor, bit 1: a prop
  for (size_t cell = 0; cell < n; ++cell) {
    if (marks[cell] & 1) edge_[cell] = 0;
    if (marks[cell] & 2) obstacle_[cell] = 0;
  }
  if (described && !known) {
    if (measured_.size() == kMeasuredKept) measured_.erase(measured_.begin());
    measured_.push_back({std::move(seen), std::move(marks)});
  }
  Distances(edge_);
  Distances(obstacle_);
  // Where he fits, and what a step onto each cell costs the path search (infinity where he
  // may not go).
  open_.resize(n);
  stepCost_.resize(n);
  for (size_t cell = 0; cell < n; ++cell) {
    open_[cell] = edge_[cell] >= kEdgeClear && obstacle_[cell] >= kPropClear;
    stepCost_[cell] = open_[cell] ? StepCost(static_cast<int>(cell)) : kInfinity;
  }
}

std::vector<uint8_t> WalkMap::Measure(engine::LayerMask floors, engine::LayerMask props) const {
  std::vector<uint8_t> marks(kCells, 0);
  // A row's floor rays are asked together, then its props one cell at a time.
  std::vector<Vec3> tops(static_cast<size_t>(kColumns));
  std::unique_ptr<bool[]> floor(new bool[tops.size()]);
  for (int row = 0; row < kRows; ++row) {
    const int first = row * kColumns;
    for (int column = 0; column < kColumns; ++column) tops[static_cast<size_t>(column)] = Vec3(ColumnX(column), kTop, RowZ(row));
    engine::Physics::RaycastEach(tops, Vec3(0, -1, 0), kDepth, floors, engine::QueryTriggers::Ignore, false,
                                 {floor.get(), tops.size()});
    for (int column = 0; column < kColumns; ++column) {
      uint8_t& mark = marks[static_cast<size_t>(first + column)];
      if (!floor[static_cast<size_t>(column)]) mark |= 1;
      if (engine::Physics::SphereCast(tops[static_cast<size_t>(column)], kPropProbe, Vec3(0, -1, 0), kDepth, props))
        mark |= 2;
    }
  }
  return marks;
}

const WalkMap::Measured* WalkMap::Find(const std::vector<float>& colliders) const {
  // Bit for bit, so that only the very same world counts.
  for (const Measured& m : measured_)
    if (m.colliders.size() == colliders.size() &&
        std::memcmp(m.colliders.data(), colliders.data(), colliders.size() * sizeof(float)) == 0)
      return &m;
  return nullptr;
}

// Two passes of a chamfer transform: each cell gets the distance to the nearest zero cell
// along straight and diagonal steps. Each cell takes the smallest of itself and each
// neighbour already passed plus the step. A minimum is the same whatever order its values
// come in, so a row first takes the row passed before (a loop without a chain from cell to
// cell) and then its neighbour along the row.
void WalkMap::Distances(std::vector<float>& d) const {
  const float straight = kCell, diagonal = kCell * std::sqrt(2.0f);
  const int last = kColumns - 1;
  auto fromRow = [&](float* row, const float* before) {
    row[0] = std::min(std::min(row[0], before[0] + straight), before[1] + diagonal);
    for (int x = 1; x < last; ++x)
      row[x] = std::min(std::min(std::min(row[x], before[x] + straight), before[x - 1] + diagonal), before[x + 1] + diagonal);
    row[last] = std::min(std::min(row[last], before[last] + straight), before[last - 1] + diagonal);
  };
  for (int z = 0; z < kRows; ++z) {
    float* row = d.data() + static_cast<size_t>(z) * kColumns;
    if (z > 0) fromRow(row, row - kColumns);
    for (int x = 1; x <= last; ++x) row[x] = std::min(row[x], row[x - 1] + straight);
  }
  for (int z = kRows - 1; z >= 0; --z) {
    float* row = d.data() + static_cast<size_t>(z) * kColumns;
    if (z < kRows - 1) fromRow(row, row + kColumns);
    for (int x = last - 1; x >= 0; --x) row[x] = std::min(row[x], row[x + 1] + straight);
  }
}

int WalkMap::Cell(Vec3 p) {
  const int x = static_cast<int>(std::floor((p.x - kLeft) / kCell));
  const int z = static_cast<int>(std::floor((p.z - kBack) / kCell));
  if (x < 0 || z < 0 || x >= kColumns || z >= kRows) return -1;
  return z * kColumns + x;
}

Vec3 WalkMap::Centre(int cell) { return {ColumnX(cell % kColumns), 0, RowZ(cell / kColumns)}; }

float WalkMap::StepCost(int cell) const {
  const float near = std::max(0.0f, kComfort - std::min(edge_[cell], obstacle_[cell])) / kComfort;
  return 1 + 3 * near;
}

// The open cell nearest to `cell` within `within` metres, or -1.
int WalkMap::NearestOpen(int cell, float within) const {
  if (cell < 0) return -1;
  if (Open(cell)) return cell;
  const int reach = static_cast<int>(within / kCell);
  const int cx = cell % kColumns, cz = cell / kColumns;
  // Compared as squared whole numbers of cells: their roots keep the same order and none
  // of them rounds onto another.
  int best = -1;
  int bestSquare = std::numeric_limits<int>::max();
  for (int z = std::max(0, cz - reach); z <= std::min(kRows - 1, cz + reach); ++z)
    for (int x = std::max(0, cx - reach); x <= std::min(kColumns - 1, cx + reach); ++x) {
      const int c = z * kColumns + x;
      const int square = (x - cx) * (x - cx) + (z - cz) * (z - cz);
      if (square <= reach * reach && square < bestSquare && Open(c)) {
        best = c;
        bestSquare = square;
      }
    }
  return best;
}

bool WalkMap::Clear(Vec3 a, Vec3 b) const {
  const int steps = std::max(1, static_cast<int>(std::ceil(Flat(a, b) / (kCell * 0.5f))));
  const float dx = b.x - a.x, dz = b.z - a.z;  // only the ground plane picks the cell
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    if (!Open(Cell(Vec3(a.x + dx * t, 0, a.z + dz * t)))) return false;
  }
  return true;
}

std::vector<Vec3> WalkMap::Path(Vec3 from, Vec3 to) {
  const int start = NearestOpen(Cell(from), 2.0f), goal = NearestOpen(Cell(to), 2.0f);
  if (start < 0 || goal < 0) return {};
  // A* over the eight neighbours of each cell. The search's nodes are kept from one path to
  // the next; a cell's cost counts only when it was reached in this search.
  if (nodes_.size() != kCells) {
    nodes_.assign(kCells, Node{});
    search_ = 0;
  }
  if (++search_ == 0) {  // the counter came round: forget every earlier search
    for (Node& node : nodes_) node.reached = 0;
    search_ = 1;
  }
  const Vec3 end = Centre(goal);
  // A cell's estimate of the way left is worked out when it is first reached on the way to
  // this goal; searches come back to the same goal as he walks.
  auto reach = [&](int cell, int x, int z, float c, int from) {
    Node& node = nodes_[static_cast<size_t>(cell)];
    if (node.leftGoal != goal) {
      node.left = engine::mathf::Hypot(ColumnX(x) - end.x, RowZ(z) - end.z);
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
  reach(start, start % kColumns, start / kColumns, 0, -1);
  push({nodes_[static_cast<size_t>(start)].left, start});
  while (!frontier_.empty()) {
    const auto [estimate, cell] = frontier_.front();
    std::pop_heap(frontier_.begin(), frontier_.end(), later);
    frontier_.pop_back();
    if (cell == goal) break;
    const Node& node = nodes_[static_cast<size_t>(cell)];
    const float here = node.cost;
    if (estimate - node.left > here + 1e-4f) continue;  // a stale entry
    const int cx = cell % kColumns, cz = cell / kColumns;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, nz = cz + dz;
        if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= kColumns || nz >= kRows) continue;
        const int next = nz * kColumns + nx;
        const float stepCost = stepCost_[static_cast<size_t>(next)];
        if (stepCost == kInfinity) continue;  // not open
        const float step = (dx != 0 && dz != 0 ? std::sqrt(2.0f) : 1.0f) * kCell * stepCost;
        const float via = here + step;
        const Node& seen = nodes_[static_cast<size_t>(next)];
        if (seen.reached == search_ && via >= seen.cost) continue;
        reach(next, nx, nz, via, cell);
        push({via + seen.left, next});
      }
  }
  const Node& last = nodes_[static_cast<size_t>(goal)];
  if (last.reached != search_ || last.cost == kInfinity) return {};
  std::vector<Vec3> path;
  for (int cell = goal; cell >= 0; cell = nodes_[static_cast<size_t>(cell)].previous) path.push_back(Centre(cell));
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace app
