/*
 * Formats each component with fmt at two fixed decimals, so 0.126 prints as 0.13.
 */
#include "engine/core/VectorText.h"

#include <fmt/format.h>

namespace engine {

std::string ToString(Vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string ToString(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace engine
