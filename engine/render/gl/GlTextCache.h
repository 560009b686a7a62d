#pragma once
// Text rasterised by the engine's TextRasterizer into GL textures (white glyphs, tinted when
// drawn), cached per string, size, weight and outline; entries unused for a while are
// released.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/TextRasterizer.h"
#include "engine/render/gl/Gl.h"

namespace engine {

class Log;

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

  explicit GlTextCache(Log& log) : rasterizer_(&log) {}
  ~GlTextCache();
  // The textures of the text at a pixel size; an outline texture only when asked for.
  const Entry* Get(const std::string& text, int pixels, bool bold, int outlinePixels, int64_t frame);
  void Collect(int64_t frame);

 private:
  using TextKey = std::tuple<std::string, int, bool, int>;
  static Texture Upload(const TextImage& image);
  TextRasterizer rasterizer_;
  std::map<TextKey, Entry> entries_;
};

}  // namespace engine
