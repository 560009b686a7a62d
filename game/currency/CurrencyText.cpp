// CurrencyManager::GetCurrencyText: amounts shortened by thousands with a suffix.
#include <array>
#include <cmath>
#include <string>

#include "engine/core/NumberText.h"
#include "game/currency/CurrencyManager.h"

namespace QCurrency {

namespace {

constexpr size_t kSuffixCount = 57;

// "", "k", "M", "B", "T", then "aa" to "az" and "ba" to "bz".
const std::array<std::string, kSuffixCount>& Suffixes() {
  static const std::array<std::string, kSuffixCount> table = [] {
    std::array<std::string, kSuffixCount> t{"", "k", "M", "B", "T"};
    size_t i = 5;
    for (char first : {'a', 'b'})
      for (char second = 'a'; second <= 'z'; ++second) t[i++] = std::string{first, second};
    return t;
  }();
  return table;
}

}  // namespace

std::string CurrencyManager::GetCurrencyText(int32_t value) {
  float x = static_cast<float>(value);
  size_t i = 0;
  // Shortened from 900 upward, by two separate float divisions per step.
  while (i < kSuffixCount && x >= 900.0f) {
    x /= 100.0f;
    x /= 10.0f;
    ++i;
  }
  // Whole values print as plain digits; every whole float from an int32 fits in 64 bits.
  std::string number = x == std::floor(x) ? std::to_string(static_cast<int64_t>(x)) : engine::FixedText(x, 2);
  return number + Suffixes()[i < kSuffixCount ? i : kSuffixCount - 1];
}

}  // namespace QCurrency
