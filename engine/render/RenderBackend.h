#pragma once
// Where frames go: the GL backend draws them in a window, the headless backend drops
// them. The render system does everything else (visibility, gathering) the same way for
// both.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class BlobShadow;
class Camera;
class DirectionalLight;
class DrawList2D;
class Renderer;

struct RenderFrame {
  const Camera* camera = nullptr;  // none: only the overlay is drawn over a plain sky
  const DirectionalLight* light = nullptr;
  const std::vector<Renderer*>* renderers = nullptr;
  const std::vector<BlobShadow*>* shadows = nullptr;
  const DrawList2D* overlay = nullptr;
  float frameSeconds = 0;  // wall-clock time since the frame before (0: unknown)
};

// RGBA pixels, rows from top to bottom.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // False for a backend that draws nothing (the overlay is then not even built).
  virtual bool drawsFrames() const = 0;
  // Size of what is drawn, in pixels.
  virtual Vec2i drawableSize() const = 0;
  // Size the 3D view was last drawn at (smaller than the drawable when the device cannot
  // fill it in time; the UI is always drawn at the drawable's size).
  virtual Vec2i sceneSize() const { return drawableSize(); }
  virtual void DrawFrame(const RenderFrame& frame) = 0;
  // The pixels of the last frame drawn. False when there are none.
  virtual bool ReadPixels(PixelImage& out) = 0;
  // Shows the last frame (swaps the window's buffers).
  virtual void Present() {}
};

}  // namespace engine
