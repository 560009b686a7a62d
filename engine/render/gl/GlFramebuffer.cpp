/*
 * Builds the offscreen buffers and moves the picture from them to the window or to memory. With
 * samples there are two framebuffers and Resolve copies one into the other; without, both names
 * mean the same framebuffer and Resolve does nothing. Ensure comes first in a frame, then
 * BindForDrawing and the drawing, then Resolve, since BlitToWindow and Read look only at the
 * resolved image.
 */
#include "engine/render/gl/GlFramebuffer.h"

#include "engine/render/gl/GlReadback.h"

namespace engine {

GlFramebuffer::~GlFramebuffer() { Release(); }

void GlFramebuffer::Release() {
  // The two names may be one framebuffer, which is then deleted once, by the next line. Zeroing
  // all names at the end makes a repeated call harmless.
  if (msaaFbo_ && msaaFbo_ != resolveFbo_) glDeleteFramebuffers(1, &msaaFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
  if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = 0;
}

// Overwrites the names without deleting what they held, so Release has to run before it.
bool GlFramebuffer::Create(int samples) {
  bool ok = true;
  if (samples > 0) {
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }

  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  // The same colour format and size as the multisampled buffer, which a resolving blit needs.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  if (samples <= 0) {
    // Without multisampling the frame is drawn straight into the image that is shown.
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    msaaFbo_ = resolveFbo_;
  }
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  samples_ = samples > 0 ? samples : 0;
  return ok;
}

bool GlFramebuffer::Ensure(Vec2i size, int samples) {
  if (size.x <= 0 || size.y <= 0) return false;
  // Compares with the count asked for, not the one obtained. If 4 samples were refused and 0 used,
  // asking for 4 again matches, so the buffers are not rebuilt every frame.
  if (size == size_ && msaaFbo_ && samples == asked_) return true;
  Release();
  size_ = size;
  asked_ = samples;
  if (Create(samples)) return true;
  Release();
  return Create(0);
}

void GlFramebuffer::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void GlFramebuffer::Resolve() const {
  if (msaaFbo_ == resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // A multisampled source allows no scaling, so both rectangles are equal. Only colour is copied,
  // as nothing reads depth afterwards.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlFramebuffer::BlitToWindow(Vec2i window) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Scales when the sizes differ, which is why it reads the plain image.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // Leaves the window bound; DrawFrame relies on this to draw the UI there next.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Without the check a zero name would read the window instead.
bool GlFramebuffer::Read(PixelImage& out) const { return resolveFbo_ && ReadFramebufferPixels(resolveFbo_, size_, out); }

}  // namespace engine
