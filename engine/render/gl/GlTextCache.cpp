/*
 * Turns strings into GL textures on first request and keeps them in a map until they go
 * unrequested. A miss in Get rasterises the text and uploads a fill and, if wanted, an outline; a
 * hit only refreshes the entry's frame stamp. Collect compares those stamps with the frame it is
 * given, so both must be fed from the same counter. Filling, collecting and destroying the cache
 * make GL calls, so its context must be current for them.
 */
#include "engine/render/gl/GlTextCache.h"

#include <vector>

namespace engine {
namespace {
// An entry last requested at frame 10 survives Collect(100), as 90 is not above the limit, and
// goes at Collect(101).
constexpr int64_t kUnusedFrames = 90;
}  // namespace

GlTextCache::~GlTextCache() {
  for (auto& [key, e] : entries_) {
    glDeleteTextures(1, &e.fill.id);
    if (e.outline.id) glDeleteTextures(1, &e.outline.id);
  }
}

GlTextCache::Texture GlTextCache::Upload(const TextImage& image) {
  Texture t;
  if (image.width <= 0 || image.height <= 0) return t;
  // White with the coverage as alpha: the overlay shader tints it.
  std::vector<uint8_t> rgba(image.alpha.size() * 4, 255);
  for (size_t i = 0; i < image.alpha.size(); ++i) rgba[i * 4 + 3] = image.alpha[i];
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.width = image.width;
  t.height = image.height;
  return t;
}

const GlTextCache::Entry* GlTextCache::Get(const std::string& text, int pixels, bool bold, int outline, int64_t frame) {
  if (text.empty()) return nullptr;
  TextKey key{text, pixels, bold, outline};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TextImage fill;
    if (!rasterizer_.Render(text, pixels, bold, fill)) return nullptr;
    Entry e;
    e.fill = Upload(fill);
    // An empty image uploads as id 0. It is not cached, so the next request tries again.
    if (!e.fill.id) return nullptr;
    if (outline > 0) e.outline = Upload(TextRasterizer::Outline(fill, outline));
    it = entries_.emplace(key, e).first;
  }
  it->second.lastUsed = frame;
  // Map nodes do not move, so the pointer survives later insertions, but not the Collect that
  // erases the entry.
  return &it->second;
}

void GlTextCache::Collect(int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed > kUnusedFrames) {
      glDeleteTextures(1, &it->second.fill.id);
      if (it->second.outline.id) glDeleteTextures(1, &it->second.outline.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
