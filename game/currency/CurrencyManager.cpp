/*
 * Each operation looks its balance up through Find on every call and keeps no pointer between
 * calls, so a change of the data reference takes effect at the next call. The balances raise their
 * own events, so listeners run inside these methods. Both conversions resolve source and target
 * before touching either, so a missing target never costs the source anything.
 */
#include "game/currency/CurrencyManager.h"

#include <cmath>
#include <limits>

#include "engine/core/EngineParts.h"

namespace QCurrency {

namespace {
// The float product truncated toward zero, saturated at the 32-bit limits (a plain
// conversion of an out-of-range float is undefined).
int32_t TruncateToInt(float value) {
  // NaN fails both range tests below, so it is caught first. The upper test uses 2^31 because the
  // largest int32 has no exact float; -2^31 has one and may be cast.
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
}  // namespace

Currency* CurrencyManager::Find(CurrencyType currency) {
  if (CurrencyData* d = data.Get()) return d->GetCurrency(currency);
  engine::LogOf(engine::CurrentEngine()).Warning("CurrencyManager has no CurrencyData.", this);
  return nullptr;
}

void CurrencyManager::Spend(int32_t amount, CurrencyType currency, const ResultCallback& result) {
  bool ok = false;
  if (Currency* c = Find(currency)) c->Spend(amount, ok);
  if (result) result(ok);
}

void CurrencyManager::Add(int32_t amount, CurrencyType currency) {
  if (Currency* c = Find(currency)) c->Add(amount);
}

void CurrencyManager::Remove(int32_t amount, CurrencyType currency) {
  if (Currency* c = Find(currency)) c->Remove(amount);
}

bool CurrencyManager::IsThereMore(int32_t amount, CurrencyType currency) {
  Currency* c = Find(currency);
  return c && c->IsBigger(amount);
}

int32_t CurrencyManager::GetCount(CurrencyType currency) {
  Currency* c = Find(currency);
  return c ? c->Count() : 0;
}

bool CurrencyManager::Convert(int32_t conversionX, int32_t conversionY, CurrencyType x, CurrencyType y) {
  Currency* from = Find(x);
  Currency* to = Find(y);
  if (!from || !to || !from->IsBigger(conversionX)) return false;
  from->Remove(conversionX);
  to->Add(conversionY);
  return true;
}

void CurrencyManager::Convert(float rate, CurrencyType x, CurrencyType y, int32_t& conversion) {
  Currency* from = Find(x);
  Currency* to = Find(y);
  if (!from || !to) {
    conversion = 0;
    return;
  }
  // A balance of 7 at rate 0.5 gives 3.5: y gains 3 and the fraction is lost, since x is emptied
  // below.
  conversion = TruncateToInt(static_cast<float>(from->Count()) * rate);
  to->Add(conversion);
  from->SetCount(0);
}

}  // namespace QCurrency
