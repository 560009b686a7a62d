/*
 * Formats vectors through fmt; the three-component default forwards to the overload whose digit
 * count is a nested format argument.
 */
#include "engine/core/VectorText.h"

#include <fmt/format.h>

namespace engine {

std::string ToString(Vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string ToString(Vec3 v) { return ToString(v, 2); }
std::string ToString(Vec3 v, int decimals) {
  return fmt::format("({:.{}f}, {:.{}f}, {:.{}f})", v.x, decimals, v.y, decimals, v.z, decimals);
}

}  // namespace engine
