/*
 * Formats counts and times as text, without state; At builds on Duration for moments of a minute
 * or more.
 */
#include "tools/report/Readable.h"

#include <fmt/format.h>

namespace tools {

std::string WithThousands(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::string Duration(double seconds) {
  // Drops the fraction, so 59.9 gives "0:59".
  const int64_t whole = static_cast<int64_t>(seconds);
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string At(double seconds) {
  if (seconds < 0) return "never";
  std::string out = fmt::format("at {:.1f} s", seconds);
  if (seconds >= 60) out += " (" + Duration(seconds) + ")";
  return out;
}

}  // namespace tools
