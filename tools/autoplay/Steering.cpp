#include "tools/autoplay/Steering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/economy/Land.h"
#include "game/player/Fisherman.h"
#include "game/player/WalkLimits.h"

namespace tools {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kSettleFrames = 5;    // after a change, before the map is measured
constexpr int kReplanFrames = 45;   // a path is planned afresh this often
constexpr float kRetarget = 0.5f;   // a target that moved this far gets a new path
constexpr float kNewTarget = 1.5f;  // ... and this far counts as another target
constexpr float kLookAhead = 1.75f; // the farthest path point he aims at
constexpr float kPassed = 0.4f;     // path points this close are behind him
constexpr int kStillFrames = 10;       // pushed without getting further than kStillReach
constexpr float kStillReach = 0.1f;   // ... this long: stuck
constexpr float kFrozen = 0.001f;      // a frame's move this small is none
constexpr int kFrozenFrames = 2;
constexpr float kProbeStep = 0.08f;    // about one physics step at full speed
constexpr int kBackOffFrames = 15;
constexpr int kGiveUpTimes = 4;
constexpr float kNearer = 0.25f;       // coming this much nearer is progress
constexpr int kNoProgressFrames = 90;  // ... which must come this often
constexpr int kGiveUpBackOffFrames = 30;
constexpr float kWedgeKeepOff = 1.0f;  // paths keep this far from a spot he gave up at
constexpr size_t kWedgesKept = 16;
constexpr float kSameSpot = 0.5f;      // stuck within this of the last time is the same spot

float Flat(Vec3 a, Vec3 b) { return engine::mathf::Hypot(a.x - b.x, a.z - b.z); }
Vec2 Towards(Vec3 from, Vec3 to) { return Vec2{to.x - from.x, to.z - from.z}.Normalized(); }

int PlotsBought(engine::Engine& engine) {
  int bought = 0;
  for (Land* land : engine.ComponentsOfType<Land>())
    if (land->brain && land->brain->isUnlocked) ++bought;
  return bought;
}

}  // namespace

void Steering::Refresh(Fisherman& fisherman) {
  const int plots = PlotsBought(engine_);
  if (&fisherman != mapFor_ || plots != mapPlots_) {
    // A new level, or a plot's ground just opened: measure once its colliders are in.
    mapFor_ = &fisherman;
    mapPlots_ = plots;
    rebuildIn_ = kSettleFrames;
  }
  if (rebuildIn_ < 0 || rebuildIn_-- > 0) return;
  const auto* limits = fisherman.GetComponent<QuendoLibrary::WalkLimits>();
  limited_ = limits != nullptr;
  if (limited_) map_.Update(*limits);
  path_.clear();
  wedges_.clear();
}

bool Steering::GettingNearer(Vec3 at, Vec3 target) {
  const float distance = Flat(at, target);
  if (distance < nearest_ - kNearer) {
    nearest_ = distance;
    sinceNearer_ = 0;
  }
  return ++sinceNearer_ < kNoProgressFrames;
}

void Steering::Replan(Vec3 at, Vec3 target) {
  map_.Path(at, target, wedges_, kWedgeKeepOff, path_);
  pathTarget_ = target;
  pathAge_ = 0;
}

Vec3 Steering::Aim(Vec3 at, Vec3 target) {
  // Drop the points he has walked past: everything up to the one nearest to him.
  size_t nearest = 0;
  float nearestDistance = Flat(path_[0], at);
  for (size_t i = 1; i < path_.size(); ++i)
    if (const float d = Flat(path_[i], at); d < nearestDistance) {
      nearest = i;
      nearestDistance = d;
    }
  size_t first = nearest;
  while (path_.size() - first > 1 && Flat(path_[first], at) < kPassed) ++first;
  path_.erase(path_.begin(), path_.begin() + static_cast<long>(first));
  if (path_.size() <= 1 && Flat(path_.front(), at) < kPassed) return target;
  // The farthest point up to the first one beyond reach that he can walk to straight, or
  // the first point: asked from the far end, the first way found clear is the answer.
  size_t within = 0;
  while (within < path_.size() && !(Flat(path_[within], at) > kLookAhead)) ++within;
  for (size_t i = within; i-- > 0;)
    if (map_.Clear(at, path_[i]) && ClearOfWedges(at, path_[i])) return path_[i];
  return path_.front();
}

// Whether the straight way from `a` to `b` keeps off every spot he gave up at (a way that
// starts there only leaves it: the path's own first point is taken then).
bool Steering::ClearOfWedges(Vec3 a, Vec3 b) const {
  const float dx = b.x - a.x, dz = b.z - a.z, length2 = dx * dx + dz * dz;
  for (const Vec3& w : wedges_) {
    const float t = length2 > 0 ? std::clamp(((w.x - a.x) * dx + (w.z - a.z) * dz) / length2, 0.0f, 1.0f) : 0.0f;
    if (Flat(Vec3(a.x + dx * t, 0, a.z + dz * t), w) < kWedgeKeepOff) return false;
  }
  return true;
}

bool Steering::Stuck(Fisherman& fisherman, Vec3 at) {
  // Still: pushed for a while without getting away from where he was (a jitter on the spot
  // counts as standing still).
  if (Flat(at, last_) > kStillReach) {
    last_ = at;
    stillFrames_ = 0;
  }
  // Not moving at all from one frame to the next: every way he was pushed is blocked.
  frozenFrames_ = Flat(at, previous_) < kFrozen ? frozenFrames_ + 1 : 0;
  previous_ = at;
  if (++stillFrames_ < kStillFrames && frozenFrames_ < kFrozenFrames) return false;
  frozenFrames_ = 0;
  stillFrames_ = 0;
  ++stuckTimes_;
  // Stuck again and again on one spot, whatever he was after each time (a roe, then a fish):
  // a wedge the paths keep off from now on.
  stuckHere_ = Flat(at, stuckAt_) < kSameSpot ? stuckHere_ + 1 : 1;
  stuckAt_ = at;
  if (stuckHere_ >= kGiveUpTimes) {
    KeepOff(at);
    stuckHere_ = 0;
  }
  BackOff(fisherman, kBackOffFrames);
  return true;
}

void Steering::KeepOff(Vec3 at) {
  if (wedges_.size() == kWedgesKept) wedges_.erase(wedges_.begin());
  wedges_.push_back(at);
  path_.clear();
}

// Backs away from what he faces for `frames`, a little to one side and then to the other.
void Steering::BackOff(const Fisherman& fisherman, int frames) {
  const Vec3 f = fisherman.transform().forward();
  const float turn = stuckTimes_ % 2 == 0 ? 1.0f : -1.0f;
  const Vec2 back{-f.x, -f.z};
  backOff_ = Vec2{back.x * std::cos(turn) - back.y * std::sin(turn), back.x * std::sin(turn) + back.y * std::cos(turn)}
                 .Normalized();
  backOffFrames_ = frames;
  path_.clear();
}

std::optional<Vec2> Steering::Toward(Fisherman& fisherman, Vec3 target) {
  Refresh(fisherman);
  const Vec3 at = fisherman.transform().position();
  if (!limited_ || !map_.built()) return Towards(at, target);
  if (backOffFrames_ > 0) {
    --backOffFrames_;
    if (std::optional<Vec2> free = Unblocked(fisherman, at, backOff_)) return *free;
    backOffFrames_ = 0;  // that way is blocked too: plan afresh from here
  }
  if (Flat(target, target_) > kNewTarget) {
    stuckTimes_ = 0;
    nearest_ = Flat(at, target);
    sinceNearer_ = 0;
  }
  target_ = target;
  const bool stuck = Stuck(fisherman, at);
  if (stuck && stuckTimes_ < kGiveUpTimes) return Unblocked(fisherman, at, backOff_).value_or(backOff_);
  if (stuck || !GettingNearer(at, target)) {
    // Out of reach from here: whatever comes next starts from a step back, and keeps off
    // this spot.
    KeepOff(at);
    BackOff(fisherman, kGiveUpBackOffFrames);
    stuckTimes_ = 0;
    target_ = Vec3(1e9f, 0, 1e9f);  // whatever comes next is a new target
    path_.clear();
    return std::nullopt;
  }
  if (path_.empty() || Flat(target, pathTarget_) > kRetarget || ++pathAge_ > kReplanFrames) Replan(at, target);
  if (path_.empty()) return std::nullopt;
  const Vec2 want = Towards(at, Aim(at, target));
  return Unblocked(fisherman, at, want).value_or(want);
}

// The stick direction nearest to `want` in which his walk limits let him move now: a thumb
// that feels him pressed against a crate's corner pushes a little aside.
const QuendoLibrary::WalkLimits* Steering::LimitsOf(const Fisherman& fisherman) {
  const QuendoLibrary::WalkLimits* kept = limits_.Get();
  if (kept && &kept->gameObject() == &fisherman.gameObject()) return kept;
  QuendoLibrary::WalkLimits* found = fisherman.GetComponent<QuendoLibrary::WalkLimits>();
  limits_ = engine::Ref<QuendoLibrary::WalkLimits>(found);
  return found;
}

std::optional<Vec2> Steering::Unblocked(const Fisherman& fisherman, Vec3 at, Vec2 want) {
  const QuendoLibrary::WalkLimits* limits = LimitsOf(fisherman);
  if (!limits) return want;
  for (float degrees : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
    const float a = degrees * engine::kPi / 180.0f;
    const Vec2 d{want.x * std::cos(a) - want.y * std::sin(a), want.x * std::sin(a) + want.y * std::cos(a)};
    const Vec3 to = at + Vec3(d.x, 0, d.y) * kProbeStep;
    if (Flat(limits->LimitMove(at, to), at) > kProbeStep * 0.5f) return d;
  }
  return std::nullopt;
}

}  // namespace tools
