/*
 * Turns lists of raw component pointers, which the system does not own, into one DrawFrame call
 * per Render(). For a backend that draws, the overlay list is rebuilt and a local RenderFrame is
 * filled with pointers into the system's own members. Drawing, a requested screenshot and
 * Present() then follow in that order.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  CollectEnabled();
  engine_.input().SetScreenSize(backend_->drawableSize());
}

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  auto system = std::make_unique<RenderSystem>(engine, std::move(backend));
  RenderSystem& ref = *system;
  engine.SetRenderer(std::move(system));
  return ref;
}

// Null both when the engine has no render module and when it has one of another type.
RenderSystem* RenderSystem::Of(const Engine& engine) { return dynamic_cast<RenderSystem*>(engine.renderer()); }

void RenderSystem::CollectEnabled() {
  for (Component* c : engine_.components()) {
    if (!c || !c->isEnabledHookActive()) continue;
    // Independent tests rather than an else chain: a component that matches several types goes
    // into each matching list.
    if (auto* r = dynamic_cast<Renderer*>(c)) Add(r);
    if (auto* cam = dynamic_cast<Camera*>(c)) Add(cam);
    if (auto* l = dynamic_cast<DirectionalLight*>(c)) Add(l);
    if (auto* s = dynamic_cast<BlobShadow*>(c)) Add(s);
    if (auto* o = dynamic_cast<Overlay*>(c)) AddOverlay(o);
  }
}

const Camera* RenderSystem::DrawingCamera() const {
  if (Camera* main = Camera::FindMain(engine_)) return main;
  return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::BuildOverlay() {
  overlay_.Clear();
  // Sorting a copy keeps overlays_ in registration order, which the stable sort then uses for
  // equal orders. Registering or leaving during DrawOverlay does not change the list being walked.
  std::vector<Overlay*> ordered = overlays_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Overlay* a, Overlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (Overlay* o : ordered) o->DrawOverlay(overlay_);
}

void RenderSystem::UpdateVisibility() { visibility_.Update(cameras_); }

void RenderSystem::Render() {
  if (backend_->drawsFrames()) {
    BuildOverlay();
    RenderFrame frame;
    frame.camera = DrawingCamera();
    // Of several enabled lights, only the one registered first reaches the backend.
    frame.light = lights_.empty() ? nullptr : lights_.front();
    frame.renderers = &renderers_;
    frame.shadows = &shadows_;
    frame.overlay = &overlay_;
    frame.frameSeconds = engine_.time().unscaledDeltaTime();
    backend_->DrawFrame(frame);
  } else {
    backend_->DrawFrame({});
  }
  // Read before Present(), since swapping buffers leaves the back buffer's contents undefined.
  if (!screenshot_.empty()) TakeScreenshot();
  backend_->Present();
  // The next frame's cameras and UI follow the size of the window.
  engine_.input().SetScreenSize(backend_->drawableSize());
}

void RenderSystem::TakeScreenshot() {
  PixelImage image;
  screenshotWritten_ = backend_->ReadPixels(image) && PngWriter::Write(screenshot_, image);
  if (screenshotWritten_)
    engine_.log().Info("Screenshot written to " + screenshot_.string());
  else
    engine_.log().Error("Screenshot " + screenshot_.string() + " could not be written");
  // Cleared after a failure too, so each request is tried once.
  screenshot_.clear();
}

}  // namespace engine
