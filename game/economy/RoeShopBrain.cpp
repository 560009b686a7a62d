/*
 * Carries out the conversions of the roe table through the wallet, either a whole balance or one
 * exact exchange, and reports unusable rows on loading.
 */
#include "game/economy/RoeShopBrain.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/currency/CurrencyManager.h"

using QCurrency::CurrencyManager;

QCurrency::CurrencyType RoeShopBrain::CurrencyConversionData::Source() const {
  // A row without roe data counts as RoeType::NON.
  return ToCurrencyType(x ? x->type : RoeType::NON);
}

bool RoeShopBrain::CurrencyConversionData::ConvertImmediately(int32_t& conversion) const {
  conversion = 0;
  CurrencyManager* wallet = CurrencyManager::Instance();
  // IsValid guards the integer division below against a rate.x of 0.
  if (!wallet || !IsValid()) return false;
  const int32_t q = rate.y / rate.x;  // truncated toward zero: 2 : 5 gives 2, 2 : 1 gives 0
  wallet->Convert(static_cast<float>(q), Source(), y, conversion);
  return conversion > 0;
}

bool RoeShopBrain::CurrencyConversionData::Convert() const {
  CurrencyManager* wallet = CurrencyManager::Instance();
  // Passes the rate pair undivided, so 2 : 5 trades 2 for 5, where ConvertImmediately would value
  // those 2 at 4.
  return wallet && wallet->Convert(rate.x, rate.y, Source(), y);
}

void RoeShopBrain::OnLoaded() {
  engine::Engine* e = engine::Engine::TryCurrent();
  if (!e) return;
  for (size_t i = 0; i < conversions.size(); ++i) {
    if (conversions[i].IsValid()) continue;
    e->log().Warning("RoeShopBrain \"" + GetName() + "\": conversions[" + std::to_string(i) +
                         "] has rate.x 0 and is skipped.",
                     this);
  }
}
