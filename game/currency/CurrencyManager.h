#pragma once
// The wallet: one shared data asset (loaded by the name "CurrencyManager") through which game
// code spends, adds, removes and converts balances. It holds no balances itself; every
// operation goes to the balance that `data` returns for the named currency. A currency that
// has no balance changes nothing: queries read it as 0 and as not enough.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/currency/CurrencyData.h"
#include "game/frame/SingletonScriptableObject.h"

namespace QCurrency {

class CurrencyManager : public QuendoLibrary::SingletonScriptableObject<CurrencyManager> {
  RR_TYPE(CurrencyManager, "QCurrency")

 public:
  using ResultCallback = std::function<void(bool)>;

  // Spends from the balance (its listeners run first), then reports the outcome to `result`
  // when present: exactly once per call, also when the balance is too small.
  void Spend(int32_t amount, CurrencyType currency, const ResultCallback& result = {});
  void Add(int32_t amount, CurrencyType currency);
  void Remove(int32_t amount, CurrencyType currency);
  bool IsThereMore(int32_t amount, CurrencyType currency);
  int32_t GetCount(CurrencyType currency);

  // Fixed-price exchange: conversionX of x for conversionY of y, when x holds enough.
  // The event of x is raised before the event of y.
  bool Convert(int32_t conversionX, int32_t conversionY, CurrencyType x, CurrencyType y);
  // Exchanges the whole balance of x at `rate` (32-bit float product, truncated toward
  // zero); `conversion` receives the amount added to y. The event of y comes first.
  void Convert(float rate, CurrencyType x, CurrencyType y, int32_t& conversion);

  // The short text of an amount: "899", "0.90k", "1k", "1.23k", "2.50M", "1B".
  static std::string GetCurrencyText(int32_t value);

  engine::Ref<CurrencyData> data;

  void VisitFields(engine::FieldVisitor& v) override {
    QuendoLibrary::SingletonScriptableObject<CurrencyManager>::VisitFields(v);
    v.Field("data", data);
  }

 private:
  // The balance of `currency` in `data`, or none with a warning.
  Currency* Find(CurrencyType currency);
};

}  // namespace QCurrency
