/*
 * Turns wallet updates and the idle fishermen's fill levels into a run's totals. Observe
 * subscribes to the balances once a wallet exists; from then on an update is compared with the
 * count last seen, and the difference is booked. Claims have no such event and are found by
 * polling, so Observe has to run after every frame.
 */
#include "app/EconomyLedger.h"

#include "engine/core/Engine.h"
#include "engine/core/Handler.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/IdleFisherman.h"

namespace app {
namespace {
QCurrency::Currency* Balance(size_t i) {
  QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance();
  if (!wallet || !wallet->data || i >= wallet->data->CurrencyCount()) return nullptr;
  return wallet->data->GetCurrency(static_cast<QCurrency::CurrencyType>(i));
}
}  // namespace

EconomyLedger::~EconomyLedger() {
  if (!watching_ || engine::Engine::TryCurrent() != engine_) return;
  // The empty callback is never meant to run: owner and key (this, &last_[i]) repeat those given
  // to Subscribe.
  for (size_t i = 0; i < last_.size(); ++i)
    if (QCurrency::Currency* c = Balance(i)) c->OnUpdate.Unsubscribe(engine::Handler<>(this, &last_[i], [] {}));
}

void EconomyLedger::Watch(engine::Engine& engine) {
  if (!QCurrency::CurrencyManager::Instance()) return;
  watching_ = true;
  engine_ = &engine;
  for (size_t i = 0; i < last_.size(); ++i) {
    QCurrency::Currency* c = Balance(i);
    if (!c) continue;
    // Taken before subscribing, so the opening balance does not count as earned.
    last_[i] = c->Count();
    c->OnUpdate.Subscribe(engine::Handler<>(this, &last_[i], [this, i] { Changed(i); }));
  }
}

void EconomyLedger::Changed(size_t i) {
  QCurrency::Currency* c = Balance(i);
  if (!c) return;
  const int64_t delta = int64_t(c->Count()) - last_[i];
  last_[i] = c->Count();
  if (i == 0) {
    double& first = delta > 0 ? firstEarned_ : firstSpent_;
    if (first < 0 && engine_) first = engine_->time().time();
    (delta > 0 ? goldEarned_ : goldSpent_) += delta > 0 ? delta : -delta;
  } else if (delta < 0) {
    // A fall from 12 to 9 gives delta -3 and adds 3 to the roe sold.
    roeSold_[i - 1] -= delta;
  }
}

void EconomyLedger::Observe(engine::Engine& engine) {
  if (!watching_) Watch(engine);
  // A claim is a ready idle fisherman whose timer starts again.
  for (IdleFisherman* f : engine.ComponentsOfType<IdleFisherman>()) {
    bool known = false;
    for (const Watched& w : idle_) known = known || w.idle.Get() == f;
    // Starts from the present state, so a first sighting is no claim.
    if (!known) idle_.push_back({engine::Ref<IdleFisherman>(f), f->fillAmount >= 1});
  }
  for (Watched& w : idle_) {
    IdleFisherman* f = w.idle.Get();
    if (!f) continue;
    const bool ready = f->fillAmount >= 1;
    if (w.ready && !ready) ++claims_;
    w.ready = ready;
  }
}

}  // namespace app
