/*
 * Sorts the time passed to it into four activities by looking at the level around the fisherman.
 * Observe compares his position with the one kept from the call before to decide whether he moved,
 * and Classify then tests what is near him. Because of that kept position, calls must follow the
 * order of play.
 */
#include "tools/report/Activity.h"

#include "engine/core/Engine.h"
#include "game/economy/IdleFisherman.h"
#include "game/economy/Land.h"
#include "game/economy/RoeShop.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/player/Fisherman.h"

namespace tools {
namespace {

constexpr float kAtSite = 1.2f;    // on a shop's mat or beside the idle fisherman
constexpr float kAtFish = 1.5f;    // the roller is over or against the fish
constexpr float kMoving = 0.3f;    // metres per second below which he stands (pressing into a wall jitters)

float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
  engine::Vec3 d = a - b;
  d.y = 0;
  return d.Magnitude();
}

template <class T, class Pred>
bool Near(engine::Engine& engine, engine::Vec3 at, float radius, Pred counts) {
  for (T* t : engine.ComponentsOfType<T>())
    if (t->isActiveAndEnabled() && counts(*t) && GroundDistance(t->transform().position(), at) < radius) return true;
  return false;
}

}  // namespace

Activity ActivityClock::Classify(engine::Engine& engine, engine::Vec3 at, bool moving) const {
  auto any = [](const auto&) { return true; };
  const bool atSite = Near<RoeShop>(engine, at, kAtSite, any) || Near<ToolShop>(engine, at, kAtSite, any) ||
                      Near<IdleFisherman>(engine, at, kAtSite, any) ||
                      Near<Land>(engine, at, kAtSite, [](const Land& l) {
                        return l.brain && !l.brain->isUnlocked && l.brain->isReachable;
                      });
  // Standing is settled before any fish is looked at: a man standing against a fish with roe
  // counts as Shops or Idle, and one crossing a mat as Walking or Rolling.
  if (!moving) return atSite ? Activity::Shops : Activity::Idle;
  if (Near<Fish>(engine, at, kAtFish, [](const Fish& f) { return f.RoeCount() > 0; })) return Activity::Rolling;
  return Activity::Walking;
}

void ActivityClock::Observe(engine::Engine& engine, double dt) {
  Fisherman* fisherman = engine.FindObjectOfType<Fisherman>();
  if (!fisherman || dt <= 0) return;
  const engine::Vec3 at = fisherman->transform().position();
  // The limit scales with dt: in a 0.02 s frame he must cover more than 6 mm. The first call has
  // no earlier position and counts as standing.
  const bool moving = last_ && GroundDistance(at, *last_) > kMoving * dt;
  last_ = at;
  seconds_[static_cast<size_t>(Classify(engine, at, moving))] += dt;
}

}  // namespace tools
