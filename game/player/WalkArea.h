#pragma once
// Where a character with walk limits can go on the level: a grid over the floor that holds,
// for every cell, how far it is from the edge of the walkable floor and from the nearest
// prop, measured with the physics world's own queries (a ray down for the floor, a sphere
// swept down for props). A cell is open when the character fits there with the room its
// limits ask for; paths run over open cells and keep clear of props where there is room. The
// floor's colliders give the grid its bounds; it is measured again only after a collider on
// the floor or prop layers changed.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/PathSearch.h"

namespace engine {
class Engine;
class Physics;
}  // namespace engine

namespace QuendoLibrary {

class WalkLimits;

class WalkArea {
 public:
  // Brings the area up to date for the character with these limits; true when it measured.
  bool Update(const WalkLimits& limits);
  // The same for explicit layers and room (for a character without limits, and for tests).
  bool Update(engine::Engine& engine, uint32_t floorLayers, uint32_t obstacleLayers, float room);
  bool built() const { return !open_.empty(); }

  // A path from `from` to `to` over open cells, as world points (the last one is the open
  // cell nearest to `to`), or empty when there is none. Each end may lie off the open cells
  // (he stands at a pad beside a prop); it is joined to the nearest open cell within 2 m.
  std::vector<engine::Vec3> Path(engine::Vec3 from, engine::Vec3 to);
  // The same, keeping `keepOff` metres away from each of `avoid` (spots he got wedged at)
  // wherever a way round them costs less than ten times the way through.
  std::vector<engine::Vec3> Path(engine::Vec3 from, engine::Vec3 to, std::span<const engine::Vec3> avoid, float keepOff);
  // Both into `path` (cleared first): a walker that plans every few frames keeps one buffer.
  void Path(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>& path);
  void Path(engine::Vec3 from, engine::Vec3 to, std::span<const engine::Vec3> avoid, float keepOff,
            std::vector<engine::Vec3>& path);
  // Whether the straight way from `a` to `b` stays on open cells.
  bool Clear(engine::Vec3 a, engine::Vec3 b) const;
  // The open point reachable from `from` that lies farthest from the nearest of `away`, or
  // none when `from` is off the area (more than 2 m from an open cell).
  std::optional<engine::Vec3> FarthestFrom(engine::Vec3 from, std::span<const engine::Vec3> away) const;
  // Whether `p` lies on an open cell.
  bool Open(engine::Vec3 p) const { return Open(grid_.CellAt(p)); }
  // Whether both areas hold the same grid and the same distances in every cell.
  bool SameCells(const WalkArea& other) const;

 private:
  bool Open(int cell) const { return cell >= 0 && open_[static_cast<size_t>(cell)] != 0; }
  int NearestOpen(int cell, float within) const;
  void Measure(const engine::Physics& physics, uint32_t floorLayers, uint32_t obstacleLayers, float room);
  // Per cell, whether the physics world finds floor under it and a prop in it.
  void MarkCells(const engine::Physics& physics, uint32_t floorLayers, uint32_t obstacleLayers, float top,
                 float depth);

  engine::NavGrid grid_;
  std::vector<float> edge_;      // metres to the nearest cell without floor
  std::vector<float> obstacle_;  // metres to the nearest cell with a prop
  std::vector<uint8_t> open_;    // 1 where the character fits
  std::vector<float> stepCost_;  // per metre walked into each cell; blocked where not open
  engine::PathSearch search_;
  std::vector<int> cells_;          // the last search's cells, kept for its memory
  std::vector<float> avoidCost_;    // stepCost_ with the spots to avoid, kept likewise

  // What the area was measured for.
  uint64_t measuredAt_ = 0;  // the physics world's clock for the two layers
  uint32_t floorLayers_ = 0, obstacleLayers_ = 0;
  float room_ = -1;
};

}  // namespace QuendoLibrary
