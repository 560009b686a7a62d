#pragma once
// Text of numbers as players and logs read them, without the formatting library leaking
// into the code above the engine.
#include <string>

namespace engine {

// `value` with exactly `decimals` digits after the point, rounded: FixedText(2.5f, 2) is
// "2.50".
std::string FixedText(double value, int decimals);

}  // namespace engine
