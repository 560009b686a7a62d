#pragma once
// Writes RGBA pixels to a PNG file.
#include <filesystem>

#include "engine/render/RenderBackend.h"

namespace engine {

class PngWriter {
 public:
  static bool Write(const std::filesystem::path& file, const PixelImage& image);
};

}  // namespace engine
