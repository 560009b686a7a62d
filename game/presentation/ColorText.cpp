/*
 * Turns colour text into four channel floats and answers nullopt for anything malformed.
 */
#include "game/presentation/ColorText.h"

namespace QuendoLibrary {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<engine::Rgba> ColorText::Parse(std::string_view text) {
  // Runs before any indexing: with these two lengths, text[0] and each digit pair are in range.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "#FF8800" gives 255, 136 and 0, so about 1, 0.533 and 0, with alpha left at 1.
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return engine::Rgba{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace QuendoLibrary
