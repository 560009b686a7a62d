/*
 * Follows one level run from load to completion. A load clears the run and prepares the plots, a
 * start sets the clock and the gold baseline, and each frame then adds up gold and checks the
 * plots until Complete ends the run and raises the event.
 */
#include "game/frame/LevelGoal.h"

#include "engine/core/Engine.h"
#include "game/economy/Land.h"
#include "game/frame/LandVisits.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"

namespace QuendoLibrary {
namespace {
using H = LevelCallBack::HandlerType;
}

void LevelGoal::OnEnabled() {
  LevelManager::SubscribeOnLevelLoad(H::Bind<&LevelGoal::LevelManager_OnLevelLoad>(this));
  LevelManager::OnLevelStart() += H::Bind<&LevelGoal::LevelManager_OnLevelStart>(this);
}

void LevelGoal::OnDisabled() {
  LevelManager::UnsubscribeOnLevelLoad(H::Bind<&LevelGoal::LevelManager_OnLevelLoad>(this));
  LevelManager::OnLevelStart() -= H::Bind<&LevelGoal::LevelManager_OnLevelStart>(this);
}

void LevelGoal::LevelManager_OnLevelLoad(int level) {
  playing_ = false;
  complete_ = false;
  LandVisits::Begin(engine(), level);
}

void LevelGoal::LevelManager_OnLevelStart(int) {
  // A repeated start during play is ignored, so it cannot reset the time and gold counted so far.
  if (playing_) return;
  playing_ = true;
  complete_ = false;
  startedAt_ = engine().time().time();
  lastGold_ = Gold();
  goldEarned_ = 0;
}

float LevelGoal::elapsed() const {
  // Zero before the first start, and again after a load has cleared both flags.
  if (!playing_ && !complete_) return 0;
  return (complete_ ? completedAt_ : engine().time().time()) - startedAt_;
}

int32_t LevelGoal::Gold() {
  QCurrency::CurrencyData* d = data.Get();
  QCurrency::Currency* gold = d ? d->GetCurrency(QCurrency::CurrencyType::GOLD) : nullptr;
  return gold ? gold->Count() : 0;
}

void LevelGoal::OnFrame() {
  if (!playing_) return;
  const int32_t gold = Gold();
  // Only rises count, so spending does not lower the total: gold going 100, 150, 120, 140 over
  // successive frames earns 50 + 20 = 70.
  if (gold > lastGold_) goldEarned_ += gold - lastGold_;
  lastGold_ = gold;
  if (AllPlotsBought()) Complete();
}

bool LevelGoal::AllPlotsBought() const {
  int plots = 0;
  for (Land* land : engine().ComponentsOfType<Land>()) {
    if (!land->brain.Get()) continue;
    ++plots;
    // A price above zero marks a plot still to be bought, and one is enough to decide.
    if (land->Price() > 0) return false;
  }
  // A level with no plots is not won by default.
  return plots > 0;
}

void LevelGoal::Complete() {
  // The state is settled before the event goes out, so its handlers see a completed level with a
  // fixed time, and the next frame cannot complete it again.
  playing_ = false;
  complete_ = true;
  completedAt_ = engine().time().time();
  if (Fisherman* fisherman = engine().FindObjectOfType<Fisherman>()) fisherman->SetControlable(false);
  LevelManager::OnLevelComplete().Invoke(LevelManager::Level());
}

}  // namespace QuendoLibrary
