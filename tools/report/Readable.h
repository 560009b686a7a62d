#pragma once
// Figures of a run as a person reads them: the run's summary, its minute lines and the
// report's page all write numbers and times this way.
#include <cstdint>
#include <string>

namespace tools {

// 1234567 -> "1,234,567".
std::string WithThousands(int64_t value);
// 754.2 -> "12:34" (minutes and seconds).
std::string Duration(double seconds);
// A moment of game time: "at 12.5 s", "at 754.2 s (12:34)", or "never" when negative.
std::string At(double seconds);

}  // namespace tools
