#pragma once
// The currencies of the wallet. The values are fixed: they index the balances of
// CurrencyData, they are stored as integers in saved files, and the roe kinds carry the
// same numbers.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace QCurrency {

enum class CurrencyType : int32_t {
  GOLD = 0,
  ROE_0 = 1,
  ROE_1 = 2,
  ROE_2 = 3,
  ROE_3 = 4,
  FISH_0 = 5,
  FISH_1 = 6,
  FISH_2 = 7,
};

// True for the values above: a saved type outside them names no currency.
constexpr bool IsCurrencyType(int32_t value) { return value >= 0 && value <= static_cast<int32_t>(CurrencyType::FISH_2); }

}  // namespace QCurrency

template <>
struct engine::EnumNames<QCurrency::CurrencyType> {
  static constexpr EnumName kNames[] = {{"GOLD", 0}, {"ROE_0", 1}, {"ROE_1", 2}, {"ROE_2", 3}, {"ROE_3", 4}, {"FISH_0", 5}, {"FISH_1", 6}, {"FISH_2", 7}};
};
