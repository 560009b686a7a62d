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

float Flat(Vec3 a, Vec3 b) { return engine::mathf::Hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void WalkMap::Build(uint32_t floorLayers, uint32_t obstacleLayers) {
  columns_ = static_cast<int>((kRight - kLeft) / kCell);
  rows_ = static_cast<int>((kFront - kBack) / kCell);
  const size_t n = static_cast<size_t>(columns_) * rows_;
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
  // What a step onto each cell costs the path search, or infinity where it may not go.
  stepCost_.resize(n);
  for (int cell = 0; cell < static_cast<int>(n); ++cell) stepCost_[cell] = Open(cell) ? StepCost(cell) : kInfinity;
}

std::vector<uint8_t> WalkMap::Measure(engine::LayerMask floors, engine::LayerMask props) const {
  std::vector<uint8_t> marks(static_cast<size_t>(columns_) * rows_, 0);
  // A row's floor rays are asked together, then its props one cell at a time.
  std::vector<Vec3> tops(static_cast<size_t>(columns_));
  std::unique_ptr<bool[]> floor(new bool[tops.size()]);
  for (int row = 0; row < rows_; ++row) {
    const int first = row * columns_;
    for (int column = 0; column < columns_; ++column) {
      const Vec3 c = Centre(first + column);
      tops[static_cast<size_t>(column)] = Vec3(c.x, kTop, c.z);
    }
    engine::Physics::RaycastEach(tops, Vec3(0, -1, 0), kDepth, floors, engine::QueryTriggers::Ignore, false,
                                 {floor.get(), tops.size()});
    for (int column = 0; column < columns_; ++column) {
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
// along straight and diagonal steps. Each cell takes the smaller of itself and each
// neighbour already passed plus the step, in a fixed order of neighbours.
void WalkMap::Distances(std::vector<float>& d) const {
  const float straight = kCell, diagonal = kCell * std::sqrt(2.0f);
  const int last = columns_ - 1;
  for (int z = 0; z < rows_; ++z) {
    float* row = d.data() + static_cast<size_t>(z) * columns_;
    const float* before = z > 0 ? row - columns_ : nullptr;  // the row passed before
    for (int x = 0; x <= last; ++x) {
      float here = row[x];
      if (x > 0) here = std::min(here, row[x - 1] + straight);
      if (before) {
        here = std::min(here, before[x] + straight);
        if (x > 0) here = std::min(here, before[x - 1] + diagonal);
        if (x < last) here = std::min(here, before[x + 1] + diagonal);
      }
      row[x] = here;
    }
  }
  for (int z = rows_ - 1; z >= 0; --z) {
    float* row = d.data() + static_cast<size_t>(z) * columns_;
    const float* before = z < rows_ - 1 ? row + columns_ : nullptr;
    for (int x = last; x >= 0; --x) {
      float here = row[x];
      if (x < last) here = std::min(here, row[x + 1] + straight);
      if (before) {
        here = std::min(here, before[x] + straight);
        if (x < last) here = std::min(here, before[x + 1] + diagonal);
        if (x > 0) here = std::min(here, before[x - 1] + diagonal);
      }
      row[x] = here;
    }
  }
}

int WalkMap::Cell(Vec3 p) const {
  const int x = static_cast<int>(std::floor((p.x - kLeft) / kCell));
  const int z = static_cast<int>(std::floor((p.z - kBack) / kCell));
  if (x < 0 || z < 0 || x >= columns_ || z >= rows_) return -1;
  return z * columns_ + x;
}

Vec3 WalkMap::Centre(int cell) const {
  return {kLeft + (static_cast<float>(cell % columns_) + 0.5f) * kCell, 0,
          kBack + (static_cast<float>(cell / columns_) + 0.5f) * kCell};
}

bool WalkMap::Open(int cell) const {
  return cell >= 0 && edge_[cell] >= kEdgeClear && obstacle_[cell] >= kPropClear;
}

float WalkMap::StepCost(int cell) const {
  const float near = std::max(0.0f, kComfort - std::min(edge_[cell], obstacle_[cell])) / kComfort;
  return 1 + 3 * near;
}

// The open cell nearest to `cell` within `within` metres, or -1.
int WalkMap::NearestOpen(int cell, float within) const {
  if (cell < 0) return -1;
  if (Open(cell)) return cell;
  const int reach = static_cast<int>(within / kCell);
  const int cx = cell % columns_, cz = cell / columns_;
  int best = -1;
  float bestDistance = kInfinity;
  for (int z = std::max(0, cz - reach); z <= std::min(rows_ - 1, cz + reach); ++z)
    for (int x = std::max(0, cx - reach); x <= std::min(columns_ - 1, cx + reach); ++x) {
      const int c = z * columns_ + x;
      const float distance = engine::mathf::Hypot(float(x - cx), float(z - cz));
      if (distance <= reach && distance < bestDistance && Open(c)) {
        best = c;
        bestDistance = distance;
      }
    }
  return best;
}

bool WalkMap::Clear(Vec3 a, Vec3 b) const {
  const int steps = std::max(1, static_cast<int>(std::ceil(Flat(a, b) / (kCell * 0.5f))));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    if (!Open(Cell(a + (b - a) * t))) return false;
  }
  return true;
}

std::vector<Vec3> WalkMap::Path(Vec3 from, Vec3 to) {
  const int start = NearestOpen(Cell(from), 2.0f), goal = NearestOpen(Cell(to), 2.0f);
  if (start < 0 || goal < 0) return {};
  // A* over the eight neighbours of each cell. The search's arrays are kept from one path to
  // the next; a cell's cost counts only when it was reached in this search.
  const size_t n = edge_.size();
  if (reached_.size() != n) {
    reached_.assign(n, 0);
    cost_.resize(n);
    left_.resize(n);
    previous_.resize(n);
    search_ = 0;
  }
  if (++search_ == 0) {  // the counter came round: forget every earlier search
    std::fill(reached_.begin(), reached_.end(), 0);
    search_ = 1;
  }
  auto cost = [&](int cell) { return reached_[cell] == search_ ? cost_[cell] : kInfinity; };
  const Vec3 end = Centre(goal);
  // A cell's estimate of the way left is worked out once a search, when it is first reached.
  auto reach = [&](int cell, float c, int from) {
    if (reached_[cell] != search_) left_[cell] = Flat(Centre(cell), end);
    reached_[cell] = search_;
    cost_[cell] = c;
    previous_[cell] = from;
  };
  // A heap ordered as std::priority_queue orders it, on a buffer that is kept.
  using Entry = std::pair<float, int>;
  const std::greater<Entry> later;
  open_.clear();
  auto push = [&](Entry e) {
    open_.push_back(e);
    std::push_heap(open_.begin(), open_.end(), later);
  };
  reach(start, 0, -1);
  push({left_[start], start});
  while (!open_.empty()) {
    const auto [estimate, cell] = open_.front();
    std::pop_heap(open_.begin(), open_.end(), later);
    open_.pop_back();
    if (cell == goal) break;
    const float here = cost_[cell];
    if (estimate - left_[cell] > here + 1e-4f) continue;  // a stale entry
    const int cx = cell % columns_, cz = cell / columns_;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, nz = cz + dz;
        if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= columns_ || nz >= rows_) continue;
        const int next = nz * columns_ + nx;
        if (stepCost_[next] == kInfinity) continue;  // not open
        const float step = (dx != 0 && dz != 0 ? std::sqrt(2.0f) : 1.0f) * kCell * stepCost_[next];
        const float via = here + step;
        if (via >= cost(next)) continue;
        reach(next, via, cell);
        push({via + left_[next], next});
      }
  }
  if (cost(goal) == kInfinity) return {};
  std::vector<Vec3> path;
  for (int cell = goal; cell >= 0; cell = previous_[cell]) path.push_back(Centre(cell));
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace app
