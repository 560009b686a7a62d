#pragma once
// The default text of vectors in logs: the components in parentheses, separated by commas,
// with two decimals: "(12.00, 480.50, 0.00)".
#include <string>

#include "engine/math/Math.h"

namespace engine {

std::string ToString(Vec2 v);
std::string ToString(Vec3 v);
// The same with `decimals` digits after the point.
std::string ToString(Vec3 v, int decimals);

}  // namespace engine
