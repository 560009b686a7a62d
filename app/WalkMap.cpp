#include "app/WalkMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <span>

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
  // before (a level played again, with as many plots) is not measured again, and one that
  // differs from the last map's in a few colliders (a plot bought) only near those.
  Measured now;
  bool described = engine::Physics::DescribeColliders(floors, engine::QueryTriggers::Ignore, now.colliders, &now.extents);
  now.floorCount = now.extents.size();
  now.propsAt = now.colliders.size() + 1;
  now.colliders.push_back(static_cast<float>(now.colliders.size()));  // where the props begin
  described = described && engine::Physics::DescribeColliders(props, engine::QueryTriggers::Ignore, now.colliders,
                                                              &now.extents);
  const Measured* known = described ? Find(now.colliders) : nullptr;
  if (known) {
    now.marks = known->marks;
    lastMeasured_ = static_cast<int>(known - measured_.data());
  } else {
    std::vector<uint8_t> wanted(n, 3);
    now.marks.assign(n, 0);
    if (described && lastMeasured_ >= 0) {
      const Measured& before = measured_[static_cast<size_t>(lastMeasured_)];
      wanted = Changed(before, now);
      now.marks = before.marks;
    }
    Measure(floors, props, wanted, now.marks);
  }
  const std::vector<uint8_t>& marks = now.marks;  // bit 0: no floor, bit 1: a prop
  for (size_t cell = 0; cell < n; ++cell) {
    if (marks[cell] & 1) edge_[cell] = 0;
    if (marks[cell] & 2) obstacle_[cell] = 0;
  }
  if (!described) {
    lastMeasured_ = -1;
  } else if (!known) {
    if (measured_.size() == kMeasuredKept) measured_.erase(measured_.begin());
    measured_.push_back(std::move(now));
    lastMeasured_ = static_cast<int>(measured_.size()) - 1;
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

void WalkMap::Measure(engine::LayerMask floors, engine::LayerMask props, const std::vector<uint8_t>& wanted,
                      std::vector<uint8_t>& marks) const {
  // A row's floor rays are asked together (from its first cell wanted to its last), then its
  // props one cell at a time.
  std::array<Vec3, kColumns> tops;
  std::array<bool, kColumns> floor;
  for (int row = 0; row < kRows; ++row) {
    const size_t first = static_cast<size_t>(row) * kColumns;
    int from = kColumns, to = -1;
    for (int column = 0; column < kColumns; ++column) {
      tops[static_cast<size_t>(column)] = Vec3(ColumnX(column), kTop, RowZ(row));
      if (wanted[first + static_cast<size_t>(column)] & 1) {
        from = std::min(from, column);
        to = column;
      }
    }
    if (from <= to) {
      const size_t count = static_cast<size_t>(to - from + 1);
      engine::Physics::RaycastEach({tops.data() + from, count}, Vec3(0, -1, 0), kDepth, floors,
                                   engine::QueryTriggers::Ignore, false, {floor.data(), count});
      for (int column = from; column <= to; ++column) {
        uint8_t& mark = marks[first + static_cast<size_t>(column)];
        mark = static_cast<uint8_t>(floor[static_cast<size_t>(column - from)] ? mark & ~1 : mark | 1);
      }
    }
    for (int column = 0; column < kColumns; ++column) {
      if (!(wanted[first + static_cast<size_t>(column)] & 2)) continue;
      uint8_t& mark = marks[first + static_cast<size_t>(column)];
      const bool prop =
          engine::Physics::SphereCast(tops[static_cast<size_t>(column)], kPropProbe, Vec3(0, -1, 0), kDepth, props);
      mark = static_cast<uint8_t>(prop ? mark | 2 : mark & ~2);
    }
  }
}

namespace {

// The part of a description that tells of collider `i`, as a span of its floats.
std::span<const float> Record(const std::vector<float>& colliders, const std::vector<engine::ColliderExtent>& extents,
                              size_t i, size_t partEnd, size_t nextInPart) {
  const size_t begin = extents[i].begin;
  const size_t end = nextInPart < extents.size() ? extents[nextInPart].begin : partEnd;
  return {colliders.data() + begin, end - begin};
}

bool SameRecord(std::span<const float> a, std::span<const float> b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Sets `bit` in `wanted` for every cell whose queries could meet something within `e`:
// cells whose centre lies within `reach` of its extent on the ground.
void MarkNear(const engine::ColliderExtent& e, float reach, uint8_t bit, std::vector<uint8_t>& wanted) {
  const float lo[2] = {e.minX - reach - kLeft, e.minZ - reach - kBack};
  const float hi[2] = {e.maxX + reach - kLeft, e.maxZ + reach - kBack};
  const int size[2] = {kColumns, kRows};
  int first[2], last[2];
  for (int axis = 0; axis < 2; ++axis) {
    if (!(lo[axis] <= hi[axis])) {  // not a number: everything
      first[axis] = 0;
      last[axis] = size[axis] - 1;
      continue;
    }
    first[axis] = static_cast<int>(std::clamp(std::floor(lo[axis] / kCell), 0.0f, static_cast<float>(size[axis])));
    last[axis] = static_cast<int>(std::clamp(std::floor(hi[axis] / kCell), -1.0f, static_cast<float>(size[axis] - 1)));
  }
  for (int z = first[1]; z <= last[1]; ++z)
    for (int x = first[0]; x <= last[0]; ++x) wanted[static_cast<size_t>(z) * kColumns + x] |= bit;
}

}  // namespace

std::vector<uint8_t> WalkMap::Changed(const Measured& before, const Measured& now) {
  // Bullet's ray and sweep tests meet a collider only within its box (a ray within about a
  // centimetre of the shape, a ball within its radius), and the shortcuts answer as Bullet
  // does: a cell's answers can change only near a collider added, removed or changed.
  constexpr float kSlack = 0.25f;
  std::vector<uint8_t> wanted(kCells, 0);
  struct Part {
    size_t first, count;  // in the extents
    size_t end;           // of the part in the description
  };
  auto parts = [](const Measured& m) {
    return std::array<Part, 2>{Part{0, m.floorCount, m.propsAt - 1},
                               Part{m.floorCount, m.extents.size() - m.floorCount, m.colliders.size()}};
  };
  const std::array<Part, 2> old = parts(before), fresh = parts(now);
  for (int part = 0; part < 2; ++part) {
    const uint8_t bit = part == 0 ? 1 : 2;
    const float reach = (part == 0 ? 0.0f : kPropProbe) + kSlack;
    const Part& o = old[static_cast<size_t>(part)];
    const Part& f = fresh[static_cast<size_t>(part)];
    std::vector<bool> kept(o.count, false);  // old colliders found again as they were
    for (size_t j = f.first; j < f.first + f.count; ++j) {
      const size_t next = j + 1 < f.first + f.count ? j + 1 : now.extents.size();
      const std::span<const float> record = Record(now.colliders, now.extents, j, f.end, next);
      // Colliders mostly keep their place in the description: look there first.
      const size_t start = std::min(j - f.first, o.count > 0 ? o.count - 1 : 0);
      bool found = false;
      for (size_t k = 0; k < o.count && !found; ++k) {
        const size_t i = (start + k) % o.count, at = o.first + i;
        if (kept[i]) continue;
        const size_t next = i + 1 < o.count ? at + 1 : before.extents.size();
        if (SameRecord(Record(before.colliders, before.extents, at, o.end, next), record)) found = kept[i] = true;
      }
      if (!found) MarkNear(now.extents[j], reach, bit, wanted);
    }
    for (size_t i = 0; i < o.count; ++i)
      if (!kept[i]) MarkNear(before.extents[o.first + i], reach, bit, wanted);
  }
  return wanted;
}

const WalkMap::Measured* WalkMap::Find(const std::vector<float>& colliders) const {
  // Bit for bit, so that only the very same world counts.
  for (const Measured& m : measured_)
    if (SameRecord(m.colliders, colliders)) return &m;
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
