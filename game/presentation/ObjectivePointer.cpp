/*
 * Each late frame chooses a goal and places the arrow towards it. Choose tries the objectives in a
 * fixed order and returns the first that has a target, using the helpers above it to scan the
 * engine's component lists. OnLateFrame then hides the arrow or asks the route for a heading and
 * sets its position and rotation. The goal is chosen afresh each time; `goal_` only keeps the
 * latest one for readers.
 */
#include "game/presentation/ObjectivePointer.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/Land.h"
#include "game/economy/RoeShop.h"
#include "game/economy/ToolShop.h"
#include "game/economy/IdleFisherman.h"
#include "game/fish/Fish.h"
#include "game/player/Fisherman.h"
#include "game/player/WalkArea.h"
#include "game/player/WalkLimits.h"
#include "game/roe/RoeContainer.h"

namespace QuendoLibrary {
namespace {

using Goal = ObjectivePointer::Goal;
using Objective = ObjectivePointer::Objective;

// Height is ignored, so a target on a raised counter is as near as one on the floor below it.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return engine::mathf::Hypot(a.x - b.x, a.z - b.z); }

// The nearest live and active T for which `wanted` holds.
template <class T, class Wanted>
std::optional<engine::Vec3> Nearest(const engine::Engine& e, engine::Vec3 from, Wanted wanted) {
  // Only a strictly smaller distance replaces the best, so of two equally near the first in the
  // list wins; no match gives nullopt.
  std::optional<engine::Vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const T* c : e.ComponentsOfType<T>()) {
    if (!c || !c->isActiveAndEnabled() || !wanted(*c)) continue;
    const engine::Vec3 at = c->gameObject().transform().position();
    const float d = FlatDistance(from, at);
    if (d < bestDistance) best = at, bestDistance = d;
  }
  return best;
}

// The largest int32 stands for "nothing to buy": no brain, or none of the three costs has a value.
int32_t CheapestUpgrade(const ToolShop& shop) {
  int32_t cheapest = std::numeric_limits<int32_t>::max();
  const ToolShopBrain* brain = shop.shopBrain.Get();
  if (!brain) return cheapest;
  for (std::optional<int32_t> cost : {brain->RollCost(), brain->ContainerCost(), brain->ProductivityCost()})
    if (cost) cheapest = std::min(cheapest, *cost);
  return cheapest;
}

// Plots already unlocked or not yet reachable get the largest int32 as their price, which
// Affordable turns down.
int32_t PlotPrice(const Land& land) {
  const LandBrain* brain = land.brain.Get();
  if (!brain || brain->isUnlocked || !brain->isReachable) return std::numeric_limits<int32_t>::max();
  return land.Price();
}

// The cheapest plot or upgrade that `gold` pays for in full.
std::optional<engine::Vec3> Affordable(const engine::Engine& e, int32_t gold) {
  std::optional<engine::Vec3> best;
  int32_t bestPrice = std::numeric_limits<int32_t>::max();
  auto consider = [&](const engine::Component& c, int32_t price) {
    // With 100 gold and prices 120, 80 and 50, the first is too dear, 80 is taken and 50 then
    // replaces it. The largest int32 fails even for a wallet holding that much, since `bestPrice`
    // starts there.
    if (!c.isActiveAndEnabled() || price <= 0 || price > gold || price >= bestPrice) return;
    best = c.gameObject().transform().position();
    bestPrice = price;
  };
  for (const Land* land : e.ComponentsOfType<Land>())
    if (land) consider(*land, PlotPrice(*land));
  for (const ToolShop* shop : e.ComponentsOfType<ToolShop>())
    if (shop) consider(*shop, CheapestUpgrade(*shop));
  return best;
}

// Where to go when nothing can be bought, no fish holds roe and none is carried: the idle
// fisherman (ready or not, his catch is the one income that needs no fish), or else the
// spot of the walk area farthest from the fish, where the emptied fish leave the view and
// refill; without an area, the shop or plot farthest from them.
std::optional<engine::Vec3> GetGoing(const engine::Engine& e, engine::Vec3 from, const WalkArea* area) {
  if (auto idle = Nearest<IdleFisherman>(e, from, [](const IdleFisherman&) { return true; })) return idle;
  if (area) {
    std::vector<engine::Vec3> fish;
    for (const Fish* f : e.ComponentsOfType<Fish>())
      if (f && f->isActiveAndEnabled()) fish.push_back(f->gameObject().transform().position());
    if (auto spot = area->FarthestFrom(from, fish)) return engine::Vec3(spot->x, from.y, spot->z);
  }
  std::optional<engine::Vec3> best;
  // Starts below zero so that a place at distance 0 still counts; with no active fish all of them
  // measure 0 and the first one considered is kept.
  float bestDistance = -1;
  auto consider = [&](const engine::Component& c) {
    if (!c.isActiveAndEnabled()) return;
    const engine::Vec3 at = c.gameObject().transform().position();
    const auto fish = Nearest<Fish>(e, at, [](const Fish&) { return true; });
    const float d = fish ? FlatDistance(at, *fish) : 0;
    if (d > bestDistance) best = at, bestDistance = d;
  };
  for (const RoeShop* shop : e.ComponentsOfType<RoeShop>())
    if (shop) consider(*shop);
  for (const ToolShop* shop : e.ComponentsOfType<ToolShop>())
    if (shop) consider(*shop);
  // Locked plots are left out here; only unlocked land can be the place to wait.
  for (const Land* land : e.ComponentsOfType<Land>())
    if (land && land->brain && land->brain->isUnlocked) consider(*land);
  return best;
}

}  // namespace

// The order is the priority. A full container goes first, while a partly filled one is sold only
// when nothing is affordable and no active fish holds roe. An objective without an active target
// falls through to the next, and the default Goal, of kind None, means there is no lead.
Goal ObjectivePointer::Choose(const engine::Engine& e, engine::Vec3 from, const WalkArea* area) {
  const RoeContainer* container = RoeContainer::instance();
  const auto anyShop = [](const RoeShop&) { return true; };
  if (container && container->IsFull())
    if (auto shop = Nearest<RoeShop>(e, from, anyShop)) return {Objective::Sell, *shop};
  QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance();
  if (wallet)
    if (auto buy = Affordable(e, wallet->GetCount(QCurrency::CurrencyType::GOLD))) return {Objective::Buy, *buy};
  if (auto fish = Nearest<Fish>(e, from, [](const Fish& f) { return f.RoeCount() > 0; }))
    return {Objective::Roll, *fish};
  if (container && container->fillPercent > 0)
    if (auto shop = Nearest<RoeShop>(e, from, anyShop)) return {Objective::Sell, *shop};
  if (auto somewhere = GetGoing(e, from, area)) return {Objective::Idle, *somewhere};
  return {};
}

void ObjectivePointer::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("fisherman", fisherman);
  v.Field("arrow", arrow);
  v.Field("distance", distance);
  v.Field("height", height);
  v.Field("hideWithin", hideWithin);
  v.Field("bob", bob);
  v.Field("bobRate", bobRate);
}

// A fisherman without a joystick counts as steerable; without a fisherman the answer is no.
bool ObjectivePointer::Steerable() const {
  const Fisherman* f = fisherman.Get();
  if (!f) return false;
  const engine::Joystick* stick = f->joystick.Get();
  return !stick || stick->gameObject().activeInHierarchy();
}

void ObjectivePointer::OnLateFrame() {
  engine::SceneObject* shown = arrow.Get();
  if (!shown) return;
  const Fisherman* f = fisherman.Get();
  // With no fisherman this is the origin, but Steerable is then false, so the goal is None and the
  // arrow hides before the position matters.
  const engine::Vec3 feet = f ? f->gameObject().transform().position() : engine::Vec3{};
  goal_ = Steerable() ? Choose(engine(), feet, route_.area()) : Goal{};
  const float away = FlatDistance(feet, goal_.at);
  // The kind is tested as well because a None goal still has a position, the origin, and `away`
  // would measure the distance to it.
  const bool show = goal_.kind != Objective::None && away > hideWithin;
  if (shown->activeSelf() != show) shown->SetActive(show);
  // Leaves before the route is asked, so no heading is worked out for a hidden arrow.
  if (!show) return;
  const engine::Vec3 dir = route_.Heading(f ? f->GetComponent<WalkLimits>() : nullptr, feet, goal_.at);
  // Unscaled time keeps the arrow bobbing when game time is slowed or stopped.
  const float phase = engine().time().unscaledTime() * bobRate * 2 * engine::kPi;
  // The sine is shifted to run from 0 to 2, so the bob only adds: with distance 1.5 and bob 0.18
  // the arrow moves between 1.5 and 1.68 ahead of the feet.
  const float ahead = distance + bob * 0.5f * (1 + std::sin(phase));
  shown->transform().SetPosition({feet.x + dir.x * ahead, feet.y + height, feet.z + dir.z * ahead});
  shown->transform().SetRotation(engine::Quat::LookRotation(dir));
}

}  // namespace QuendoLibrary
