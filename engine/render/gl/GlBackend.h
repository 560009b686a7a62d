#pragma once
// The OpenGL 3.3 forward renderer: sky gradient, lit meshes (opaque, then transparent
// back to front), blob shadows, then the UI overlay, drawn into an offscreen image that
// is shown in the window and read for screenshots. Where the platform limits the 3D view's
// resolution (engine/render/SceneResolution.h), the scene is drawn smaller, scaled up into
// the window, and the UI drawn over it there at the window's own resolution.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class Log;
class Window;

class GlBackend : public RenderBackend {
 public:
  // Takes the window (its GL context must outlive every GL object). None, with the
  // reason in `error`, when the shaders do not build.
  static std::unique_ptr<GlBackend> Create(std::unique_ptr<Window> window, Log& log, std::string& error);
  ~GlBackend() override;

  bool drawsFrames() const override { return true; }
  Vec2i drawableSize() const override;
  Vec2i sceneSize() const override;
  void DrawFrame(const RenderFrame& frame) override;
  bool ReadPixels(PixelImage& out) override;
  void Present() override;
  Window& window() { return *window_; }

 private:
  struct State;
  GlBackend(std::unique_ptr<Window> window, std::unique_ptr<State> state);
  std::unique_ptr<Window> window_;  // declared first: it goes after the GL objects
  std::unique_ptr<State> state_;
};

}  // namespace engine
