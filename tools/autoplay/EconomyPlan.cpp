#include "tools/autoplay/EconomyPlan.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/IdleFisherman.h"
#include "game/economy/Land.h"
#include "game/economy/RoeShop.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/player/Fisherman.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"

namespace tools {
namespace {

using QCurrency::CurrencyType;

constexpr int kGiveUpFrames = 30 * 40;  // an errand that takes longer is dropped
constexpr int kTapEvery = 10;
constexpr float kArrived = 0.35f;
constexpr float kStepOut = 2.2f;  // beyond the idle fisherman's reach

int32_t Count(CurrencyType t) {
  auto* wallet = QCurrency::CurrencyManager::Instance();
  return wallet ? wallet->GetCount(t) : 0;
}

int32_t RoeHeld() {
  return Count(CurrencyType::ROE_0) + Count(CurrencyType::ROE_1) + Count(CurrencyType::ROE_2) + Count(CurrencyType::ROE_3);
}

template <class T>
T* First(engine::Engine& engine) {
  for (T* t : engine.ComponentsOfType<T>())
    if (t->isActiveAndEnabled()) return t;
  return nullptr;
}

float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
  engine::Vec3 d = a - b;
  d.y = 0;
  return d.Magnitude();
}

// What the tool shop asks for upgrade `i` (roller, container, speed), none at its last level.
std::optional<int32_t> UpgradeCost(const ToolShopBrain& brain, int i) {
  return i == 0 ? brain.RollCost() : i == 1 ? brain.ContainerCost() : brain.ProductivityCost();
}

}  // namespace

void EconomyPlan::Choose(Fisherman& fisherman) {
  goal_ = Goal::None;
  const int32_t gold = Count(CurrencyType::GOLD), roe = RoeHeld();
  RoeContainer* container = fisherman.container.Get();
  const int32_t capacity = container && container->brain ? container->brain->Capacity() : 0;

  // Sell when the container is (nearly) full or nothing is left to roll.
  bool fishLeft = false;
  for (Fish* f : engine_.ComponentsOfType<Fish>()) fishLeft = fishLeft || (f->isActiveAndEnabled() && f->RoeCount() > 0);
  if (RoeShop* shop = First<RoeShop>(engine_); shop && roe > 0 && (int64_t(roe) * 1000 >= int64_t(capacity) * tuning_.sellAtPermille || !fishLeft)) {
    goal_ = Goal::Sell;
    site_ = &shop->gameObject();
    return;
  }
  // A ready catch is free gold.
  for (IdleFisherman* idle : engine_.ComponentsOfType<IdleFisherman>()) {
    if (idle->isActiveAndEnabled() && idle->fillAmount >= 1) {
      goal_ = Goal::Claim;
      site_ = &idle->gameObject();
      return;
    }
  }
  // Then the cheapest thing gold can buy: an upgrade or a plot.
  std::vector<Offer> offers;
  if (ToolShop* tools = First<ToolShop>(engine_); tools && tools->shopBrain) {
    const ToolShopBrain& brain = *tools->shopBrain;
    const std::optional<int32_t> costs[] = {brain.RollCost(), brain.ContainerCost(), brain.ProductivityCost()};
    // Walking faster pays only once the roller and the container bring in enough per trip:
    // each speed step waits until both of them are two steps past it.
    const bool speedPays = std::min(brain.RollLevel(), brain.ContainerLevel()) > brain.ProductivityLevel() + 1;
    for (int i = 0; i < 3; ++i)
      if (costs[i] && *costs[i] <= gold && (i < 2 || speedPays)) offers.push_back({Goal::Upgrade, *costs[i], &tools->gameObject(), i});
  }
  for (Land* land : engine_.ComponentsOfType<Land>()) {
    if (!land->isActiveAndEnabled() || !land->brain || land->brain->isUnlocked || !land->brain->isReachable) continue;
    if (land->Price() <= gold) offers.push_back({Goal::Buy, land->Price(), &land->gameObject(), 0});
  }
  if (offers.empty()) return;
  // Cheapest first; among equal prices the first found, as the plan has always taken.
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.price < b.price; });
  std::vector<bool> upgrades;
  for (const Offer& o : offers) upgrades.push_back(o.goal == Goal::Upgrade);
  const size_t pick = tuning_.choose ? tuning_.choose(upgrades) : 0;
  Take(offers[pick < offers.size() ? pick : 0]);
}

void EconomyPlan::Take(const Offer& offer) {
  goal_ = offer.goal;
  site_ = offer.site;
  upgrade_ = offer.upgrade;
}

bool EconomyPlan::Done(Fisherman& fisherman) {
  if (!site_ || frames_ > kGiveUpFrames) return true;
  switch (goal_) {
    case Goal::Sell:
      return RoeHeld() == 0;
    case Goal::Claim: {
      auto* idle = site_->GetComponent<IdleFisherman>();
      return !idle || idle->fillAmount < 1;
    }
    case Goal::Buy: {
      auto* land = site_->GetComponent<Land>();
      return !land || !land->brain || land->brain->isUnlocked || Count(CurrencyType::GOLD) == 0;
    }
    case Goal::Upgrade: {
      auto* tools = site_->GetComponent<ToolShop>();
      if (!tools || !tools->shopBrain) return true;
      const std::optional<int32_t> cost = UpgradeCost(*tools->shopBrain, upgrade_);
      return !cost || *cost > Count(CurrencyType::GOLD);
    }
    case Goal::None:
      break;
  }
  (void)fisherman;
  return true;
}

engine::Button* EconomyPlan::ChosenButton() const {
  auto* tools = site_ ? site_->GetComponent<ToolShop>() : nullptr;
  if (!tools || !tools->shopCanvas || !tools->shopCanvas->activeInHierarchy()) return nullptr;
  ToolShopCell* cell = upgrade_ == 0   ? tools->rollElement.Get()
                      : upgrade_ == 1 ? tools->containerElement.Get()
                                      : tools->productivityElement.Get();
  return cell ? cell->GetComponentInChildren<engine::Button>() : nullptr;
}

std::optional<engine::Vec2> EconomyPlan::TapChosenUpgrade() {
  engine::Button* button = ChosenButton();
  if (!button || frames_ - lastTap_ < kTapEvery) return std::nullopt;
  lastTap_ = frames_;
  return button->screenPosition();
}

std::optional<EconomyPlan::Step> EconomyPlan::Next(Fisherman& fisherman) {
  if (goal_ != Goal::None && Done(fisherman)) goal_ = Goal::None;
  if (goal_ == Goal::None) {
    Choose(fisherman);
    frames_ = 0;
    stepOut_ = false;
    lastTap_ = -kTapEvery;
  }
  if (goal_ == Goal::None) return std::nullopt;
  ++frames_;
  Step step{site_->transform().position(), false, std::nullopt};
  step.arrived = GroundDistance(step.target, fisherman.transform().position()) < kArrived;
  // The idle fisherman claims on contact: walking into him is the whole errand. Standing by
  // him already when his catch gets ready claims nothing, so he steps away and back.
  if (goal_ == Goal::Claim) {
    step.arrived = false;
    const engine::Vec3 at = fisherman.transform().position();
    const float distance = GroundDistance(step.target, at);
    if (distance < kArrived) stepOut_ = true;
    if (stepOut_ && distance > kStepOut) stepOut_ = false;
    if (stepOut_) {
      engine::Vec3 away = at - step.target;
      away.y = 0;
      away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : engine::Vec3(0, 0, -1);
      step.target = step.target + away * (kStepOut + 0.5f);
    }
  }
  if (goal_ == Goal::Upgrade) {
    // A player taps as soon as the shop's panel shows; the pad's middle may lie a little
    // beyond where the counter lets him stand.
    step.arrived = step.arrived || ChosenButton() != nullptr;
    if (step.arrived) step.tap = TapChosenUpgrade();
  }
  return step;
}

}  // namespace tools
