/*
 * Carries out the table's conversions through the shared CurrencyManager and reports unusable rows
 * at load. The shop uses ConvertImmediately, which empties a whole balance, while Convert trades
 * one fixed lot.
 */
#include "game/economy/RoeShopBrain.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/currency/CurrencyManager.h"

using QCurrency::CurrencyManager;

// An unset x counts as NON here, so callers ask HasSource first.
QCurrency::CurrencyType RoeShopBrain::CurrencyConversionData::Source() const {
  return ToCurrencyType(x ? x->type : RoeType::NON);
}

bool RoeShopBrain::CurrencyConversionData::HasSource() const { return x && x->type != RoeType::NON; }

bool RoeShopBrain::CurrencyConversionData::ConvertImmediately(int32_t& conversion) const {
  conversion = 0;
  CurrencyManager* wallet = CurrencyManager::Instance();
  // IsValid also rules out a rate.x of 0, which would make the division below undefined.
  if (!wallet || !IsValid()) return false;
  const int32_t q = rate.y / rate.x;  // truncated toward zero: 2 : 5 gives 2, 2 : 1 gives 0
  wallet->Convert(static_cast<float>(q), Source(), y, conversion);
  return conversion > 0;
}

// Hands over both rates undivided, so 2 : 5 keeps its exact ratio.
bool RoeShopBrain::CurrencyConversionData::Convert() const {
  CurrencyManager* wallet = CurrencyManager::Instance();
  return wallet && HasSource() && wallet->Convert(rate.x, rate.y, Source(), y);
}

void RoeShopBrain::OnLoaded() {
  engine::Engine* e = engine::Engine::TryCurrent();
  if (!e) return;
  for (size_t i = 0; i < conversions.size(); ++i) {
    const CurrencyConversionData& row = conversions[i];
    if (row.IsValid()) continue;
    // Names one reason per row: a zero rate.x hides a missing source.
    const char* why = row.rate.x == 0 ? "has rate.x 0" : !row.x ? "has no source (x is unset)" : "has a source of no roe kind";
    e->log().Warning("RoeShopBrain \"" + GetName() + "\": conversions[" + std::to_string(i) + "] " + why +
                         " and is skipped.",
                     this);
  }
}
