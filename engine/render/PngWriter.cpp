/*
 * Rejects an image with no area or with too few bytes for four per pixel, then has stb write it
 * with tightly packed rows.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::filesystem::path& file, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < size_t(image.width) * size_t(image.height) * 4)
    return false;
  return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace engine
