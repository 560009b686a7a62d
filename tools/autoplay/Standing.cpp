/*
 * Reads wallet, level and plots into a fresh snapshot on each call and changes none of them.
 */
#include "tools/autoplay/Standing.h"

#include "engine/core/Engine.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/Land.h"
#include "game/frame/LevelManager.h"

namespace tools {

Standing ReadStanding(engine::Engine& engine) {
  using QCurrency::CurrencyType;
  Standing s;
  s.level = QuendoLibrary::LevelManager::Level();
  // Without a wallet gold and roe stay 0.
  if (auto* wallet = QCurrency::CurrencyManager::Instance()) {
    s.gold = wallet->GetCount(CurrencyType::GOLD);
    for (CurrencyType t : {CurrencyType::ROE_0, CurrencyType::ROE_1, CurrencyType::ROE_2, CurrencyType::ROE_3})
      s.roe += wallet->GetCount(t);
  }
  for (Land* land : engine.ComponentsOfType<Land>()) {
    // A plot with no brain counts in neither total, so bought never exceeds plots.
    if (!land->brain) continue;
    ++s.plots;
    if (land->brain->isUnlocked) ++s.plotsBought;
  }
  return s;
}

}  // namespace tools
