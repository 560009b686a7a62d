// Text is rasterised by the engine itself (the same pixels on every platform): a line as
// high as the font's line, an outline that surrounds the glyphs, UTF-8 read safely.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

int Covered(const TextImage& image) {
  return static_cast<int>(std::count_if(image.alpha.begin(), image.alpha.end(), [](uint8_t a) { return a >= 128; }));
}

TEST(TextRasterizerTest, ALineIsAsHighAsTheFontAndWiderWithMoreText) {
  TextRasterizer text;
  TextImage one, three, bold;
  ASSERT_TRUE(text.Render("8", 40, false, one));
  ASSERT_TRUE(text.Render("888", 40, false, three));
  ASSERT_TRUE(text.Render("888", 40, true, bold));
  EXPECT_EQ(one.height, three.height);
  EXPECT_GE(one.height, 40);  // ascent to descent spans more than the em
  EXPECT_LE(one.height, 52);
  EXPECT_GT(three.width, 2 * one.width);
  EXPECT_GT(Covered(three), 2 * Covered(one));
  EXPECT_GT(Covered(bold), Covered(three));  // heavier strokes
  TextImage empty;
  EXPECT_FALSE(text.Render("", 40, false, empty));
}

TEST(TextRasterizerTest, TheOutlineSurroundsEveryGlyphPixelAtItsThickness) {
  TextRasterizer text;
  TextImage fill;
  ASSERT_TRUE(text.Render("Roe 12", 32, true, fill));
  const int r = 4;
  TextImage outline = TextRasterizer::Outline(fill, r);
  ASSERT_EQ(outline.width, fill.width + 2 * r);
  ASSERT_EQ(outline.height, fill.height + 2 * r);
  for (int y = 0; y < fill.height; ++y)
    for (int x = 0; x < fill.width; ++x) {
      if (fill.alpha[y * fill.width + x] < 128) continue;
      // The glyph pixel, and the pixels r - 1 away in every direction, are fully covered.
      for (auto [dx, dy] : {std::pair{0, 0}, {r - 1, 0}, {-(r - 1), 0}, {0, r - 1}, {0, -(r - 1)}})
        ASSERT_EQ(outline.alpha[(y + r + dy) * outline.width + (x + r + dx)], 255) << x << "," << y;
    }
  EXPECT_GT(Covered(outline), Covered(fill) * 2);
  // The corners stay clear: nothing is covered farther than r from the glyphs.
  EXPECT_EQ(outline.alpha[0], 0);
  EXPECT_EQ(outline.alpha.back(), 0);
}

TEST(TextRasterizerTest, Utf8DecodesValidSequencesAndReplacesBrokenOnes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  const std::vector<Case> cases = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9", {0xE9}},                     // é
      {"\xE2\x82\xAC", {0x20AC}},               // €
      {"\xF0\x9F\x90\x9F", {0x1F41F}},          // a fish
      {"\xC3", {0xFFFD}},                       // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},           // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"a\xFFz", {'a', 0xFFFD, 'z'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.codepoints) << c.text;
}

}  // namespace
}  // namespace engine
