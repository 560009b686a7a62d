/*
 * Copies a framebuffer's colour into a PixelImage, then mirrors the rows in place and overwrites
 * alpha.
 */
#include "engine/render/gl/GlReadback.h"

#include <cstring>

namespace engine {

bool ReadFramebufferPixels(GLuint fbo, Vec2i size, PixelImage& out) {
  // An empty size returns before `out` is touched.
  if (size.x <= 0 || size.y <= 0) return false;
  out.width = size.x;
  out.height = size.y;
  out.rgba.assign(size_t(size.x) * size_t(size.y) * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // Framebuffer 0 stays bound for reading, whatever was bound before.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run bottom to top; images run top to bottom.
  const size_t row = size_t(size.x) * 4;
  std::vector<uint8_t> tmp(row);
  // An odd height leaves the middle row alone: of 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < size.y / 2; ++y) {
    uint8_t* a = &out.rgba[size_t(y) * row];
    uint8_t* b = &out.rgba[size_t(size.y - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // opaque image
  return true;
}

}  // namespace engine
