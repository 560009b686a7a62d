/*
 * Builds a run's economic record from two sources. Handlers on the wallet's balances and on level
 * start and completion record changes as they happen, while Observe polls idle fishermen, plots
 * and tool shops and compares them with what the previous call saw. Subscribing waits for the
 * first Observe that finds a currency manager. The handlers hold this object's address, so it has
 * to stay in place until its destructor removes them.
 */
#include "tools/autoplay/EconomyLedger.h"

#include "engine/core/Engine.h"
#include "engine/core/Handler.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/IdleFisherman.h"
#include "game/economy/Land.h"
#include "game/economy/ToolShop.h"
#include "game/frame/LevelManager.h"

namespace tools {
namespace {
using QuendoLibrary::LevelManager;

// Null when there is no wallet, no data or no currency at that index, so a wallet with fewer than
// five balances is simply skipped by the callers.
QCurrency::Currency* Balance(size_t i) {
  QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance();
  if (!wallet || !wallet->data || i >= wallet->data->CurrencyCount()) return nullptr;
  return wallet->data->GetCurrency(static_cast<QCurrency::CurrencyType>(i));
}

// Tags that tell the ledger's two level handlers apart when they are unsubscribed.
constexpr char kStartTag = 0, kCompleteTag = 0;

// Needs a shop with a shopBrain; ObserveUpgrades filters out the others before calling.
int UpgradeLevels(const ToolShop& shop) {
  const ToolShopBrain& b = *shop.shopBrain;
  return b.RollLevel() + b.ContainerLevel() + b.ProductivityLevel();
}

// Negative means not happened yet, so the first time sticks: marking 12 and then 30 leaves 12.
void Mark(double& first, double now) {
  if (first < 0) first = now;
}
}  // namespace

EconomyLedger::~EconomyLedger() {
  // Compares the engine pointer without dereferencing it, so a ledger that outlives its engine
  // leaves the handlers alone.
  if (!watching_ || engine::Engine::TryCurrent() != engine_) return;
  // Owner and tag address identify the handler, so they must match those given to Subscribe; the
  // callback may be empty.
  for (size_t i = 0; i < last_.size(); ++i)
    if (QCurrency::Currency* c = Balance(i)) c->OnUpdate.Unsubscribe(engine::Handler<>(this, &last_[i], [] {}));
  LevelManager::OnLevelStart().Unsubscribe(engine::Handler<int>(this, &kStartTag, [](int) {}));
  LevelManager::OnLevelComplete().Unsubscribe(engine::Handler<int>(this, &kCompleteTag, [](int) {}));
}

double EconomyLedger::Now() const { return engine_ ? engine_->time().time() : 0.0; }

void EconomyLedger::Watch(engine::Engine& engine) {
  // Returns before watching_ is set, so the next Observe tries again.
  if (!QCurrency::CurrencyManager::Instance()) return;
  watching_ = true;
  engine_ = &engine;
  for (size_t i = 0; i < last_.size(); ++i) {
    QCurrency::Currency* c = Balance(i);
    if (!c) continue;
    // Taken before subscribing, so the opening balance does not count as earned: from 500 to 520
    // is a change of 20.
    last_[i] = c->Count();
    c->OnUpdate.Subscribe(engine::Handler<>(this, &last_[i], [this, i] { Changed(i); }));
  }
  LevelManager::OnLevelStart().Subscribe(engine::Handler<int>(this, &kStartTag, [this](int l) { LevelStarted(l); }));
  LevelManager::OnLevelComplete().Subscribe(
      engine::Handler<int>(this, &kCompleteTag, [this](int l) { LevelComplete(l); }));
}

void EconomyLedger::Changed(size_t i) {
  QCurrency::Currency* c = Balance(i);
  if (!c) return;
  // Widened first, so the difference cannot overflow 32 bits.
  const int64_t delta = int64_t(c->Count()) - last_[i];
  last_[i] = c->Count();
  if (i == 0) {
    Mark(delta > 0 ? firstEarned_ : firstSpent_, Now());
    (delta > 0 ? goldEarned_ : goldSpent_) += delta > 0 ? delta : -delta;
  } else if (delta < 0) {
    // Balances 1 to 4 map to kinds 0 to 3. The change is negative here, so 12 falling to 7 adds 5.
    roeSold_[i - 1] -= delta;
    Mark(firstSale_, Now());
  } else if (delta > 0) {
    Mark(firstRoe_, Now());
  }
}

void EconomyLedger::LevelStarted(int) { levelStarted_ = Now(); }

void EconomyLedger::LevelComplete(int level) {
  const double now = Now();
  completions_.push_back({level, now, levelStarted_ >= 0 ? now - levelStarted_ : -1});
  // Cleared so that a completion without a new start reports -1 and not a time measured from an
  // older level.
  levelStarted_ = -1;
}

void EconomyLedger::Observe(engine::Engine& engine) {
  if (!watching_) Watch(engine);
  ObserveIdle(engine);
  ObservePlots(engine);
  ObserveUpgrades(engine);
}

void EconomyLedger::ObserveIdle(engine::Engine& engine) {
  // A claim is a ready idle fisherman whose timer starts again.
  for (IdleFisherman* f : engine.ComponentsOfType<IdleFisherman>()) {
    bool known = false;
    for (const Watched& w : idle_) known = known || w.idle.Get() == f;
    // Stored with its present state, so a fisherman first seen unready is not taken for a claim.
    if (!known) idle_.push_back({engine::Ref<IdleFisherman>(f), f->fillAmount >= 1});
  }
  // Drops references that have become null, before the loop below dereferences them.
  std::erase_if(idle_, [](const Watched& w) { return !w.idle; });
  for (Watched& w : idle_) {
    const bool ready = w.idle->fillAmount >= 1;
    if (w.ready && !ready) ++claims_;
    w.ready = ready;
  }
}

void EconomyLedger::ObservePlots(engine::Engine& engine) {
  // Plots bought before the run (restored from the saved game) are not milestones of it.
  for (Land* land : engine.ComponentsOfType<Land>()) {
    if (!land->brain) continue;
    bool known = false;
    for (const WatchedPlot& w : lands_) known = known || w.land.Get() == land;
    if (!known) lands_.push_back({engine::Ref<Land>(land), land->brain->isUnlocked});
  }
  std::erase_if(lands_, [](const WatchedPlot& w) { return !w.land || !w.land->brain; });
  for (WatchedPlot& w : lands_) {
    if (w.bought || !w.land->brain->isUnlocked) continue;
    // Latches, so a plot is listed once even if it were locked and unlocked again.
    w.bought = true;
    plots_.push_back({LevelManager::Level(), w.land->gameObject().GetName(), Now()});
  }
}

void EconomyLedger::ObserveUpgrades(engine::Engine& engine) {
  for (ToolShop* shop : engine.ComponentsOfType<ToolShop>()) {
    if (!shop->shopBrain) continue;
    bool known = false;
    for (const WatchedShop& w : shops_) known = known || w.shop.Get() == shop;
    // Levels held at first sight are the baseline and do not count as an upgrade.
    if (!known) shops_.push_back({engine::Ref<ToolShop>(shop), UpgradeLevels(*shop)});
  }
  std::erase_if(shops_, [](const WatchedShop& w) { return !w.shop || !w.shop->shopBrain; });
  for (WatchedShop& w : shops_) {
    const int levels = UpgradeLevels(*w.shop);
    if (levels > w.levels) Mark(firstUpgrade_, Now());
    w.levels = levels;
  }
}

}  // namespace tools
