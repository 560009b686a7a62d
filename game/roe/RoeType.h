#pragma once
// Kinds of roe. The numbers match the roe currencies: a kind is credited as the currency
// with the same value (NON as the currency 0).
#include <cstdint>

#include "game/currency/CurrencyType.h"

enum class RoeType : int32_t {
  NON = 0,
  ROE_0 = 1,
  ROE_1 = 2,
  ROE_2 = 3,
  ROE_3 = 4,
};

template <>
struct engine::EnumNames<RoeType> {
  static constexpr EnumName kNames[] = {{"NON", 0}, {"ROE_0", 1}, {"ROE_1", 2}, {"ROE_2", 3}, {"ROE_3", 4}};
};

inline QCurrency::CurrencyType ToCurrencyType(RoeType type) {
  return static_cast<QCurrency::CurrencyType>(static_cast<int32_t>(type));
}
