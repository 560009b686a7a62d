#pragma once
// The offscreen target frames are drawn into: multisampled colour and depth, resolved
// into a plain image that is shown in the window and read for screenshots (reading the
// window itself is unreliable when it is hidden or covered).
#include "engine/render/gl/Gl.h"

#include "engine/math/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlFramebuffer {
 public:
  ~GlFramebuffer();
  // (Re)creates the buffers when the size changed. False when the driver refuses them.
  bool Ensure(Vec2i size);
  void BindForDrawing() const;
  // Multisampled image into the plain one.
  void Resolve() const;
  void BlitToWindow(Vec2i windowSize) const;
  bool Read(PixelImage& out) const;
  Vec2i size() const { return size_; }

 private:
  bool Create(int samples);
  void Release();
  Vec2i size_{};
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace engine
