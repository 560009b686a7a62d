// The short text of amounts shown on every price and balance label.
#include <gtest/gtest.h>

#include <string>

#include "game/currency/CurrencyManager.h"

namespace {

struct TextCase {
  int32_t value;
  const char* text;
};

// Each row of the table below runs as its own test, so one wrong text does not stop the others
// from being checked.
class CurrencyTextTest : public ::testing::TestWithParam<TextCase> {};

// The unit changes at nine tenths of the next one: 899 keeps its digits while 900 becomes "0.90k".
TEST_P(CurrencyTextTest, ShortensByThousandsFromNineHundred) {
  EXPECT_EQ(QCurrency::CurrencyManager::GetCurrencyText(GetParam().value), GetParam().text);
}

// Rows sit in pairs around the limits, such as 899999 and 900000. An exact 1000 drops its
// decimals, but 1001 rounds to "1.00k" and keeps them. The lowest value is written as a
// subtraction because 2147483648 alone does not fit an int32_t.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyTextTest,
                         ::testing::Values(TextCase{0, "0"}, TextCase{7, "7"}, TextCase{899, "899"},
                                           TextCase{900, "0.90k"}, TextCase{999, "1.00k"}, TextCase{1000, "1k"},
                                           TextCase{1001, "1.00k"}, TextCase{1234, "1.23k"}, TextCase{1500, "1.50k"},
                                           TextCase{9999, "10.00k"}, TextCase{25000, "25k"},
                                           TextCase{123456, "123.46k"}, TextCase{899999, "900.00k"},
                                           TextCase{900000, "0.90M"}, TextCase{1000000, "1M"},
                                           TextCase{2500000, "2.50M"}, TextCase{12345678, "12.35M"},
                                           TextCase{999999999, "1B"}, TextCase{1234567890, "1.23B"},
                                           TextCase{2147483647, "2.15B"}, TextCase{-250, "-250"},
                                           // Negative values are never shortened; long ones keep their digits.
                                           TextCase{-1234567, "-1234567"},
                                           TextCase{-2147483647 - 1, "-2147483648"}));

}  // namespace
