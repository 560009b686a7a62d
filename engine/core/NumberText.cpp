/*
 * Formats through fmt, with the digit count passed as a nested argument.
 */
#include "engine/core/NumberText.h"

#include <fmt/format.h>

namespace engine {

std::string FixedText(double value, int decimals) { return fmt::format("{:.{}f}", value, decimals); }

}  // namespace engine
