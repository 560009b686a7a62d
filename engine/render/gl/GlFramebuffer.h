#pragma once
// The offscreen target frames are drawn into: colour and depth, multisampled when asked
// and then resolved into a plain image (without samples the frame is drawn into that image
// directly) that is shown in the window and read for screenshots (reading the
// window itself is unreliable when it is hidden or covered).
#include "engine/render/gl/Gl.h"

#include "engine/math/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlFramebuffer {
 public:
  ~GlFramebuffer();
  // (Re)creates the buffers when the size or the sample count changed (0: no
  // multisampling). Falls back to none when the driver refuses the samples; false when it
  // refuses even that.
  bool Ensure(Vec2i size, int samples);
  int samples() const { return samples_; }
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
  int asked_ = 0, samples_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace engine
