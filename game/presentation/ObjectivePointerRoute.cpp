#include "game/presentation/ObjectivePointerRoute.h"

#include "engine/physics/Physics.h"
#include "game/player/WalkLimits.h"

namespace QuendoLibrary {
namespace {

using engine::Vec3;

constexpr int kSettleFrames = 10;   // the floor and props stand still this long before a measure
constexpr int kReplanFrames = 90;   // a path is planned afresh this often
constexpr float kStrayed = 2.5f;    // ... or once he is this far from it (ends join within 2 m)
constexpr float kRetarget = 1.5f;   // an objective that moved this far gets a new path
constexpr float kLookAhead = 4.0f;  // the farthest path point the arrow aims at
constexpr float kPassed = 0.4f;     // path points this close are behind him

float Flat(Vec3 a, Vec3 b) { return engine::mathf::Hypot(a.x - b.x, a.z - b.z); }

Vec3 Toward(Vec3 from, Vec3 to) {
  const float d = Flat(from, to);
  return d > 1e-5f ? Vec3((to.x - from.x) / d, 0, (to.z - from.z) / d) : Vec3(0, 0, 1);
}

}  // namespace

void ObjectivePointerRoute::Refresh(const WalkLimits& limits) {
  const uint64_t now = engine::Physics(limits.engine()).LastColliderChange(
      engine::LayerMask(static_cast<uint32_t>(limits.floorLayers | limits.obstacleLayers)));
  if (now != seenChange_) {
    seenChange_ = now;
    quietFrames_ = 0;
    measuredSince_ = false;
  } else {
    ++quietFrames_;
  }
  if (!area_.built() || (!measuredSince_ && quietFrames_ >= kSettleFrames)) {
    if (area_.Update(limits)) planned_ = false;
    measuredSince_ = true;
  }
}

Vec3 ObjectivePointerRoute::Aim(Vec3 feet, Vec3 goal) {
  // Drop the points he has walked past: everything up to the one nearest to him.
  size_t nearest = 0;
  for (size_t i = 1; i < path_.size(); ++i)
    if (Flat(path_[i], feet) < Flat(path_[nearest], feet)) nearest = i;
  while (path_.size() - nearest > 1 && Flat(path_[nearest], feet) < kPassed) ++nearest;
  path_.erase(path_.begin(), path_.begin() + static_cast<long>(nearest));
  if (path_.size() <= 1) return goal;
  // The farthest point within reach that he can walk to in a straight line.
  size_t within = 0;
  while (within < path_.size() && Flat(path_[within], feet) <= kLookAhead) ++within;
  for (size_t i = within; i-- > 0;)
    if (area_.Clear(feet, path_[i])) return path_[i];
  return path_.front();
}

Vec3 ObjectivePointerRoute::Heading(const WalkLimits* limits, Vec3 feet, Vec3 goal) {
  if (!limits) {
    path_.clear();
    planned_ = false;
    return Toward(feet, goal);
  }
  Refresh(*limits);
  // The straight way is the path while it is open all along.
  if (area_.Clear(feet, goal)) {
    path_.clear();
    planned_ = false;
    return Toward(feet, goal);
  }
  const bool strayed = !path_.empty() && Flat(path_.front(), feet) > kStrayed;
  if (!planned_ || strayed || Flat(goal, pathGoal_) > kRetarget || ++pathAge_ > kReplanFrames) {
    area_.Path(feet, goal, path_);
    planned_ = true;
    pathGoal_ = goal;
    pathAge_ = 0;
  }
  if (path_.empty()) return Toward(feet, goal);
  return Toward(feet, Aim(feet, goal));
}

}  // namespace QuendoLibrary
