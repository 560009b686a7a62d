#pragma once
// The way the objective arrow points: along the first leg of a path over the fisherman's
// walk area, round counters, barrels and crates, to the objective. The area is measured when
// the arrow first needs it and again once the floor and props have stood still for a moment
// after a change (a plot rising changes them every frame for a while); the path is planned
// again when the objective moves or every few frames as he walks. Without walk limits, or
// with no way there, it points straight at the objective.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "game/player/WalkArea.h"

namespace QuendoLibrary {

class WalkLimits;

class ObjectivePointerRoute {
 public:
  // The flat unit direction from `feet` toward `goal` for this frame.
  engine::Vec3 Heading(const WalkLimits* limits, engine::Vec3 feet, engine::Vec3 goal);
  // The walk area the route runs over, once measured.
  const WalkArea* area() const { return area_.built() ? &area_ : nullptr; }
  // The points of the path planned last, nearest first (empty when it points straight).
  const std::vector<engine::Vec3>& path() const { return path_; }

 private:
  void Refresh(const WalkLimits& limits);
  engine::Vec3 Aim(engine::Vec3 feet, engine::Vec3 goal);

  WalkArea area_;
  uint64_t seenChange_ = 0;  // the physics clock of the floor and props last read
  int quietFrames_ = 0;      // frames since it last moved
  bool measuredSince_ = true;
  std::vector<engine::Vec3> path_;
  bool planned_ = false;  // path_ is the answer for pathGoal_, empty when no way was found
  engine::Vec3 pathGoal_{};
  int pathAge_ = 0;
};

}  // namespace QuendoLibrary
