#include "engine/render/gl/GlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {
namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int64_t kUnusedFrames = 90;
}  // namespace

GlTextCache::GlTextCache(Log& log) : log_(log) {
  ready_ = TTF_Init() == 0;
  if (!ready_) log_.Warning(std::string("Text is not drawn: ") + TTF_GetError());
}

GlTextCache::~GlTextCache() {
  for (auto& [key, e] : entries_) {
    glDeleteTextures(1, &e.fill.id);
    if (e.outline.id) glDeleteTextures(1, &e.outline.id);
  }
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

TTF_Font* GlTextCache::Font(int pixels, bool bold, int outline) {
  FontKey key{pixels, bold, outline};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, pixels);
  if (!f && !warned_) {
    warned_ = true;
    log_.Warning(std::string("Font could not be opened: ") + TTF_GetError());
  }
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

GlTextCache::Texture GlTextCache::Render(TTF_Font* font, const std::string& text) {
  Texture t;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return t;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return t;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);  // SDL rows may be padded
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.width = rgba->w;
  t.height = rgba->h;
  SDL_FreeSurface(rgba);
  return t;
}

const GlTextCache::Entry* GlTextCache::Get(const std::string& text, int pixels, bool bold, int outline, int64_t frame) {
  if (!ready_ || text.empty()) return nullptr;
  TextKey key{text, pixels, bold, outline};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TTF_Font* font = Font(pixels, bold, 0);
    if (!font) return nullptr;
    Entry e;
    e.fill = Render(font, text);
    if (!e.fill.id) return nullptr;
    if (outline > 0)
      if (TTF_Font* thick = Font(pixels, bold, outline)) e.outline = Render(thick, text);
    it = entries_.emplace(key, e).first;
  }
  it->second.lastUsed = frame;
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
