#include "game/player/WalkArea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/nav/DistanceField.h"
#include "engine/physics/Physics.h"
#include "game/player/WalkLimits.h"

namespace QuendoLibrary {
namespace {

using engine::Vec3;

constexpr float kCell = 0.25f;
// The grid reaches this far past the floor, so that every prop near enough to the floor to
// matter (within kComfort) is in it. Cells lie on the world's lattice of kCell.
constexpr float kMargin = 2.5f;
constexpr float kProbeClear = 1.0f;  // floor rays and prop sweeps start this far above everything
constexpr float kPropProbe = 0.18f;  // radius of the sweep that finds props in a cell
// Cells closer than this to a prop or an edge cost more, so paths keep to open ground.
constexpr float kComfort = 1.6f;
constexpr float kBlocked = engine::PathSearch::kBlocked;
constexpr float kAvoided = 10;  // a step near a spot to avoid costs this many times more

float Flat(Vec3 a, Vec3 b) { return engine::mathf::Hypot(a.x - b.x, a.z - b.z); }
float Below(float v) { return std::floor(v / kCell) * kCell; }
float Above(float v) { return std::ceil(v / kCell) * kCell; }

}  // namespace

bool WalkArea::Update(const WalkLimits& limits) {
  return Update(limits.engine(), static_cast<uint32_t>(limits.floorLayers), static_cast<uint32_t>(limits.obstacleLayers),
                limits.SideRoom());
}

bool WalkArea::Update(engine::Engine& engine, uint32_t floorLayers, uint32_t obstacleLayers, float room) {
  const engine::Physics physics(engine);
  const uint64_t now = physics.LastColliderChange(engine::LayerMask(floorLayers | obstacleLayers));
  if (built() && now == measuredAt_ && floorLayers == floorLayers_ && obstacleLayers == obstacleLayers_ &&
      room == room_)
    return false;
  Measure(physics, floorLayers, obstacleLayers, room);
  measuredAt_ = now;
  floorLayers_ = floorLayers;
  obstacleLayers_ = obstacleLayers;
  room_ = room;
  return true;
}

void WalkArea::Measure(const engine::Physics& physics, uint32_t floorLayers, uint32_t obstacleLayers, float room) {
  Vec3 lo, hi;
  if (!physics.ColliderBounds(engine::LayerMask(floorLayers), lo, hi)) {
    grid_ = {};
    edge_.clear();
    obstacle_.clear();
    open_.clear();
    stepCost_.clear();
    return;
  }
  Vec3 propLo, propHi;
  const bool props = physics.ColliderBounds(engine::LayerMask(obstacleLayers), propLo, propHi);
  const float top = std::max(hi.y, props ? propHi.y : hi.y) + kProbeClear;
  const float bottom = std::min(lo.y, props ? propLo.y : lo.y) - kProbeClear;
  grid_.cell = kCell;
  grid_.left = Below(lo.x - kMargin);
  grid_.back = Below(lo.z - kMargin);
  grid_.columns = static_cast<int>(std::lround((Above(hi.x + kMargin) - grid_.left) / kCell));
  grid_.rows = static_cast<int>(std::lround((Above(hi.z + kMargin) - grid_.back) / kCell));
  const size_t n = grid_.size();
  edge_.assign(n, 0);
  obstacle_.assign(n, 0);
  MarkCells(physics, floorLayers, obstacleLayers, top, top - bottom);
  engine::DistanceField::Spread(grid_, edge_);
  engine::DistanceField::Spread(grid_, obstacle_);
  open_.resize(n);
  stepCost_.resize(n);
  for (size_t cell = 0; cell < n; ++cell) {
    const float nearest = std::min(edge_[cell], obstacle_[cell]);
    open_[cell] = nearest >= room;
    stepCost_[cell] = open_[cell] ? 1 + 3 * (std::max(0.0f, kComfort - nearest) / kComfort) : kBlocked;
  }
}

// Leaves 0 in edge_ where no floor is under a cell and in obstacle_ where a prop is in it,
// infinity elsewhere. A row's floor rays are asked together, then its props one at a time.
void WalkArea::MarkCells(const engine::Physics& physics, uint32_t floorLayers, uint32_t obstacleLayers, float top,
                         float depth) {
  constexpr float kFar = std::numeric_limits<float>::max();
  const engine::LayerMask floors(floorLayers), props(obstacleLayers);
  const size_t columns = static_cast<size_t>(grid_.columns);
  std::vector<Vec3> tops(columns);
  const std::unique_ptr<bool[]> floor(new bool[columns]);
  for (int row = 0; row < grid_.rows; ++row) {
    for (size_t column = 0; column < columns; ++column)
      tops[column] = Vec3(grid_.CentreX(static_cast<int>(column)), top, grid_.CentreZ(row));
    physics.RaycastEach(tops, Vec3(0, -1, 0), depth, floors, engine::QueryTriggers::Ignore, false,
                        {floor.get(), columns});
    const size_t first = static_cast<size_t>(row) * columns;
    for (size_t column = 0; column < columns; ++column) {
      if (floor[column]) edge_[first + column] = kFar;
      const bool prop = physics.SphereCast(tops[column], kPropProbe, Vec3(0, -1, 0), depth, props);
      if (!prop) obstacle_[first + column] = kFar;
    }
  }
}

bool WalkArea::SameCells(const WalkArea& other) const {
  return grid_.left == other.grid_.left && grid_.back == other.grid_.back && grid_.columns == other.grid_.columns &&
         grid_.rows == other.grid_.rows && edge_ == other.edge_ && obstacle_ == other.obstacle_;
}

// The open cell nearest to `cell` within `within` metres, or -1.
int WalkArea::NearestOpen(int cell, float within) const {
  if (cell < 0) return -1;
  if (Open(cell)) return cell;
  const int reach = static_cast<int>(within / kCell);
  const int columns = grid_.columns, cx = cell % columns, cz = cell / columns;
  // Compared as squared whole numbers of cells: their roots keep the same order and none
  // of them rounds onto another.
  int best = -1;
  int bestSquare = std::numeric_limits<int>::max();
  for (int z = std::max(0, cz - reach); z <= std::min(grid_.rows - 1, cz + reach); ++z)
    for (int x = std::max(0, cx - reach); x <= std::min(columns - 1, cx + reach); ++x) {
      const int c = z * columns + x;
      const int square = (x - cx) * (x - cx) + (z - cz) * (z - cz);
      if (square <= reach * reach && square < bestSquare && Open(c)) {
        best = c;
        bestSquare = square;
      }
    }
  return best;
}

bool WalkArea::Clear(Vec3 a, Vec3 b) const {
  const int steps = std::max(1, static_cast<int>(std::ceil(Flat(a, b) / (kCell * 0.5f))));
  const float dx = b.x - a.x, dz = b.z - a.z;  // only the ground plane picks the cell
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    if (!Open(grid_.CellAt(a.x + dx * t, a.z + dz * t))) return false;
  }
  return true;
}

std::optional<Vec3> WalkArea::FarthestFrom(Vec3 from, std::span<const Vec3> away) const {
  const int start = NearestOpen(grid_.CellAt(from), 2.0f);
  if (start < 0) return std::nullopt;
  // Every open cell joined to the start, each scored by its distance to the nearest point.
  std::vector<uint8_t> seen(grid_.size(), 0);
  std::vector<int> todo{start};
  seen[static_cast<size_t>(start)] = 1;
  int best = start;
  float bestDistance = -1;
  while (!todo.empty()) {
    const int cell = todo.back();
    todo.pop_back();
    const Vec3 at = grid_.Centre(cell);
    float nearest = std::numeric_limits<float>::max();
    for (const Vec3& p : away) nearest = std::min(nearest, Flat(at, p));
    if (nearest > bestDistance || (nearest == bestDistance && cell < best)) best = cell, bestDistance = nearest;
    const int cx = cell % grid_.columns, cz = cell / grid_.columns;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!grid_.Inside(cx + dx, cz + dz)) continue;
        const int next = (cz + dz) * grid_.columns + cx + dx;
        if (seen[static_cast<size_t>(next)] || !Open(next)) continue;
        seen[static_cast<size_t>(next)] = 1;
        todo.push_back(next);
      }
  }
  return grid_.Centre(best);
}

std::vector<Vec3> WalkArea::Path(Vec3 from, Vec3 to, std::span<const Vec3> avoid, float keepOff) {
  std::vector<Vec3> path;
  Path(from, to, avoid, keepOff, path);
  return path;
}

std::vector<Vec3> WalkArea::Path(Vec3 from, Vec3 to) {
  std::vector<Vec3> path;
  Path(from, to, path);
  return path;
}

void WalkArea::Path(Vec3 from, Vec3 to, std::span<const Vec3> avoid, float keepOff, std::vector<Vec3>& path) {
  if (avoid.empty()) return Path(from, to, path);
  path.clear();
  const int start = NearestOpen(grid_.CellAt(from), 2.0f), goal = NearestOpen(grid_.CellAt(to), 2.0f);
  if (start < 0 || goal < 0) return;
  avoidCost_ = stepCost_;
  const int reach = static_cast<int>(std::ceil(keepOff / kCell));
  for (const Vec3& spot : avoid) {
    const int centre = grid_.CellAt(spot);
    if (centre < 0) continue;
    const int cx = centre % grid_.columns, cz = centre / grid_.columns;
    for (int z = cz - reach; z <= cz + reach; ++z)
      for (int x = cx - reach; x <= cx + reach; ++x) {
        if (!grid_.Inside(x, z)) continue;
        const int cell = z * grid_.columns + x;
        float& c = avoidCost_[static_cast<size_t>(cell)];
        if (c != kBlocked && Flat(grid_.Centre(cell), spot) <= keepOff) c = stepCost_[static_cast<size_t>(cell)] * kAvoided;
      }
  }
  search_.Find(grid_, avoidCost_, start, goal, cells_);
  for (int cell : cells_) path.push_back(grid_.Centre(cell));
}

void WalkArea::Path(Vec3 from, Vec3 to, std::vector<Vec3>& path) {
  path.clear();
  const int start = NearestOpen(grid_.CellAt(from), 2.0f), goal = NearestOpen(grid_.CellAt(to), 2.0f);
  if (start < 0 || goal < 0) return;
  search_.Find(grid_, stepCost_, start, goal, cells_);
  for (int cell : cells_) path.push_back(grid_.Centre(cell));
}

}  // namespace QuendoLibrary
