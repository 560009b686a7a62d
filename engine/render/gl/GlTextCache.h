#pragma once
// Text rendered by SDL_ttf into GL textures (white glyphs, tinted when drawn), cached per
// string, size and weight; entries unused for a while are released.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Log.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlTextCache {
 public:
  struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
  };
  struct Entry {
    Texture fill, outline;
    int64_t lastUsed = 0;
  };

  explicit GlTextCache(Log& log);
  ~GlTextCache();
  bool ready() const { return ready_; }
  // The textures of the text at a pixel size; an outline texture only when asked for.
  const Entry* Get(const std::string& text, int pixels, bool bold, int outlinePixels, int64_t frame);
  void Collect(int64_t frame);

 private:
  using FontKey = std::tuple<int, bool, int>;
  using TextKey = std::tuple<std::string, int, bool, int>;
  TTF_Font* Font(int pixels, bool bold, int outline);
  Texture Render(TTF_Font* font, const std::string& text);
  Log& log_;
  bool ready_ = false;
  bool warned_ = false;
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<TextKey, Entry> entries_;
};

}  // namespace engine
