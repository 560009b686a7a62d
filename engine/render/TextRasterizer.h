#pragma once
// Rasterises one line of text into a coverage image with stb_truetype: the same code, and so
// the same pixels, on every platform. Fonts are DejaVu Sans (regular and bold), read once.
// Sizes follow the usual point-size convention at 72 dpi: `pixels` is the em height.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log;

struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;  // width × height coverage, top row first
};

class TextRasterizer {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit TextRasterizer(Log* log = nullptr);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // The text's fill: as high as the font's line (ascent to descent), as wide as its
  // advances. False for empty text or a font that cannot be read (warned about once).
  bool Render(const std::string& utf8, int pixels, bool bold, TextImage& out);
  // An outline `outlinePixels` thick around a fill image: `outlinePixels` larger on every
  // side, covering every pixel within that distance of the glyphs, anti-aliased.
  static TextImage Outline(const TextImage& fill, int outlinePixels);

 private:
  struct Font;
  Font* Get(bool bold);
  Log* log_;
  bool warned_ = false;
  std::map<bool, std::unique_ptr<Font>> fonts_;
};

// Code points of UTF-8 text; malformed sequences become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
