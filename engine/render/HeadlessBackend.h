#pragma once
// The backend of headless runs: no window, no GL; counts frames and draws nothing.
#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessBackend : public RenderBackend {
 public:
  explicit HeadlessBackend(Vec2i size = {540, 960}) : size_(size) {}
  bool drawsFrames() const override { return false; }
  Vec2i drawableSize() const override { return size_; }
  void DrawFrame(const RenderFrame&) override { ++frames_; }
  bool ReadPixels(PixelImage&) override { return false; }
  long frames() const { return frames_; }

 private:
  Vec2i size_;
  long frames_ = 0;
};

}  // namespace engine
