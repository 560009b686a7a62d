#pragma once
// One balance: a 32-bit count of one currency that raises OnUpdate after every change.
// There is no clamp: the count may go negative and wraps at the 32-bit limits.
#include <cstdint>

#include "engine/core/EventList.h"
#include "engine/core/FieldVisitor.h"
#include "game/currency/CurrencyType.h"

namespace QCurrency {

class CurrencyData;
class CurrencyManager;

class Currency {
 public:
  Currency() = default;
  Currency(CurrencyType type, int32_t count) : count(count), type(type) {}
  // Listeners hold on to a balance, so it is never copied or moved.
  Currency(const Currency&) = delete;
  Currency& operator=(const Currency&) = delete;

  int32_t Count() const { return count; }
  CurrencyType Type() const { return type; }

  // Nothing happens for an amount of 0; otherwise the count changes and OnUpdate is raised.
  void Add(int32_t amount);
  void Remove(int32_t amount);
  // Equality counts as bigger.
  bool IsBigger(int32_t than) const { return count >= than; }
  // `result` tells whether the balance covers `amount`; only then is it taken.
  void Spend(int32_t amount, bool& result);

  // Sets both fields without raising OnUpdate: for a value repaired while it is loaded.
  void Restore(CurrencyType newType, int32_t newCount) {
    type = newType;
    count = newCount;
  }

  engine::EventList<> OnUpdate;

  void VisitFields(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("type", type);
  }

 private:
  friend class CurrencyData;
  friend class CurrencyManager;
  // Stores `value` and raises OnUpdate, unless it equals the current count.
  void SetCount(int32_t value);

  int32_t count = 0;
  CurrencyType type = CurrencyType::GOLD;
};

}  // namespace QCurrency
