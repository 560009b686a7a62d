#pragma once
// Colours written as text in scene data, where a wired call can only carry a string:
// "#RRGGBB" or "#RRGGBBAA" in hexadecimal (alpha 1 when left out).
#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace QuendoLibrary {

class ColorText {
 public:
  static std::optional<engine::Rgba> Parse(std::string_view text);
};

}  // namespace QuendoLibrary
