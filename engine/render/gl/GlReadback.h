#pragma once
// Reads a framebuffer's colour as an opaque image, rows from top to bottom.
#include "engine/render/gl/Gl.h"

#include "engine/math/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// `fbo` 0 is the window's own framebuffer (before it is swapped).
bool ReadFramebufferPixels(GLuint fbo, Vec2i size, PixelImage& out);

}  // namespace engine
