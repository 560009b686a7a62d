/*
 * Turns UTF-8 text into a coverage image and can grow an outline around it. Render() loads the
 * font on first use, decodes the text, places each glyph to find the image's size, then draws the
 * glyphs at those places. Outline() needs only a finished fill image: it measures each pixel's
 * distance to the glyphs with a column pass and a row pass, and turns distance into coverage.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/FileIO.h"
#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

// stbtt_fontinfo points into the font data instead of copying it, so the bytes must live as long
// as info and must not move or change.
struct TextRasterizer::Font {
  std::string bytes;
  stbtt_fontinfo info{};
};

TextRasterizer::TextRasterizer(Log* log) : log_(log) {}
// Defined here, where Font is complete, because destroying the unique_ptrs in fonts_ needs the
// full type.
TextRasterizer::~TextRasterizer() = default;

TextRasterizer::Font* TextRasterizer::Get(bool bold) {
  auto it = fonts_.find(bold);
  if (it != fonts_.end()) return it->second.get();
  const char* path = bold ? kBoldFont : kRegularFont;
  auto font = std::make_unique<Font>();
  auto bytes = fileio::ReadText(path);
  bool ok = bytes.has_value();
  if (ok) {
    font->bytes = std::move(*bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
    ok = stbtt_InitFont(&font->info, data, stbtt_GetFontOffsetForIndex(data, 0)) != 0;
  }
  if (!ok) {
    // The flag is shared by both weights, so a second font that fails is not reported.
    if (log_ && !warned_) log_->Warning(std::string("Text is not drawn: the font ") + path + " cannot be read");
    warned_ = true;
    font.reset();
  }
  // A failed load is stored as null, so the file is not tried again on later calls.
  return (fonts_[bold] = std::move(font)).get();
}

bool TextRasterizer::Render(const std::string& utf8, int pixels, bool bold, TextImage& out) {
  out = {};
  if (utf8.empty() || pixels < 1) return false;
  Font* font = Get(bold);
  if (!font) return false;
  const stbtt_fontinfo& info = font->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Ascent is positive and descent normally negative, in font units. Scaled values of 18.6 and
  // -4.7 give baseline 19 and height 19 + 5 = 24.
  const int baseline = static_cast<int>(std::ceil(ascent * scale));
  const int height = baseline + static_cast<int>(std::ceil(-descent * scale));

  // Pen positions first, so that the image is allocated once.
  struct Placed {
    int glyph;
    float x;
  };
  std::vector<Placed> placed;
  const std::vector<uint32_t> codepoints = DecodeUtf8(utf8);
  float pen = 0;
  int right = 0, previous = 0;
  for (uint32_t cp : codepoints) {
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    // Glyph 0 stands for a missing character, so there is no kerning after one, nor before the
    // first glyph.
    if (previous) pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, pen - std::floor(pen), 0, &x0, &y0, &x1, &y1);
    // A glyph's ink may reach past its advance, so the right edge is tracked apart from the pen.
    // The pen still counts for the width, as with trailing spaces.
    right = std::max(right, static_cast<int>(std::floor(pen)) + x1);
    placed.push_back({glyph, pen});
    pen += scale * static_cast<float>(advance);
    previous = glyph;
  }
  out.width = std::max(right, static_cast<int>(std::ceil(pen)));
  out.height = height;
  if (out.width <= 0 || out.height <= 0) return false;
  out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);

  std::vector<unsigned char> glyphImage;
  for (const Placed& p : placed) {
    // The same split as in the layout pass: a pen at 12.75 draws the glyph shifted by 0.75 from
    // column 12.
    const float shift = p.x - std::floor(p.x);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, p.glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Spaces have an advance but no bitmap.
    if (w <= 0 || h <= 0) continue;
    glyphImage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeGlyphBitmapSubpixel(&info, glyphImage.data(), w, h, w, scale, scale, shift, 0, p.glyph);
    const int left = static_cast<int>(std::floor(p.x)) + x0, top = baseline + y0;
    for (int y = 0; y < h; ++y) {
      const int ty = top + y;
      if (ty < 0 || ty >= out.height) continue;
      for (int x = 0; x < w; ++x) {
        const int tx = left + x;
        if (tx < 0 || tx >= out.width) continue;
        uint8_t& dst = out.alpha[static_cast<size_t>(ty) * out.width + tx];
        // Glyphs that touch add their coverage rather than cutting into each other.
        dst = static_cast<uint8_t>(std::min(255, dst + glyphImage[static_cast<size_t>(y) * w + x]));
      }
    }
  }
  return true;
}

namespace {

// One dimension of the exact squared Euclidean distance transform (Felzenszwalb and
// Huttenlocher): `f` in, the lower envelope of the parabolas out.
void DistanceTransform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                         std::vector<float>& z) {
  // f must not be empty, d and v need n entries and z needs n + 1. Parabola v[k] is the lowest
  // from z[k] to z[k + 1].
  const int n = static_cast<int>(f.size());
  constexpr float kInf = std::numeric_limits<float>::infinity();
  int k = 0;
  v[0] = 0;
  z[0] = -kInf;
  z[1] = kInf;
  for (int q = 1; q < n; ++q) {
    float s;
    for (;;) {
      const int p = v[k];
      // Where the parabolas of q and p cross: with f zero at 0 and 3, s = 9 / 6 = 1.5. If that is
      // not beyond z[k], parabola k is hidden and is dropped.
      s = ((f[q] + float(q) * float(q)) - (f[p] + float(p) * float(p))) / (2.0f * float(q - p));
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) s = z[k];
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kInf;
  }
  // Positions only increase, so k never steps back, and the infinite last bound ends the search.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < float(q)) ++k;
    const float dq = float(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

}  // namespace

TextImage TextRasterizer::Outline(const TextImage& fill, int outlinePixels) {
  const int r = std::max(0, outlinePixels);
  TextImage out;
  out.width = fill.width + 2 * r;
  out.height = fill.height + 2 * r;
  if (fill.width <= 0 || fill.height <= 0) return out;
  const size_t w = static_cast<size_t>(out.width), h = static_cast<size_t>(out.height);
  // Squared distance of every pixel to the nearest pixel at least half covered: far
  // (a large finite value, so that differences stay defined) everywhere else.
  const float far = float(w * w + h * h);
  // This exceeds any squared distance within the image. If no pixel is half covered, the outline
  // adds nothing and only the fill's own coverage remains.
  std::vector<float> dist(w * h, far);
  for (int y = 0; y < fill.height; ++y)
    for (int x = 0; x < fill.width; ++x)
      if (fill.alpha[static_cast<size_t>(y) * fill.width + x] >= 128) dist[(y + r) * w + (x + r)] = 0;
  const size_t longest = std::max(w, h);
  std::vector<float> f(longest), d(longest), z(longest + 1);
  std::vector<int> v(longest);
  // Columns first, then rows on their result: a glyph pixel 3 rows and 4 columns away gives 9
  // after the first pass and 9 + 16 = 25 after the second.
  for (size_t x = 0; x < w; ++x) {
    f.resize(h), d.resize(h);
    for (size_t y = 0; y < h; ++y) f[y] = dist[y * w + x];
    DistanceTransform1D(f, d, v, z);
    for (size_t y = 0; y < h; ++y) dist[y * w + x] = d[y];
  }
  // The transform takes its length from f, so f must match the row width exactly; v and z may be
  // longer.
  f.resize(w), d.resize(w);
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) f[x] = dist[y * w + x];
    DistanceTransform1D(f, d, v, z);
    for (size_t x = 0; x < w; ++x) dist[y * w + x] = d[x];
  }
  out.alpha.assign(w * h, 0);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) {
      // Full inside the outline's radius, fading over the last pixel; the glyphs' own
      // anti-aliased edge where that is stronger.
      const float coverage = std::clamp(float(r) + 0.5f - std::sqrt(dist[y * w + x]), 0.0f, 1.0f);
      // With r = 2, distance 1 gives 255, distance 2 gives 0.5 or 128, and distance 3 gives 0.
      uint8_t a = static_cast<uint8_t>(std::lround(coverage * 255.0f));
      const int fx = int(x) - r, fy = int(y) - r;
      if (fx >= 0 && fy >= 0 && fx < fill.width && fy < fill.height)
        a = std::max(a, fill.alpha[static_cast<size_t>(fy) * fill.width + fx]);
      out.alpha[y * w + x] = a;
    }
  return out;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
    // gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = extra >= 0;
    // Each continuation byte adds six bits: C3 A9 gives 3 × 64 + 41 = 233, U+00E9.
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (s[i + k] & 0x3Fu);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, such as C0 80 for 0, as well as surrogates and values above the
    // Unicode range. Testing ok first keeps -1 from being used as an index.
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte only, so a valid character after a broken sequence survives: E2 82 41 gives
      // U+FFFD twice, then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
