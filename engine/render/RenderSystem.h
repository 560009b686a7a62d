#pragma once
// The render module of the main loop: its visibility phase tests every enabled renderer
// against every enabled camera; its rendering phase hands the frame to the backend (GL or
// headless), optionally writing a screenshot. Renderers, cameras, lights, shadows
// and overlays register themselves while enabled; those enabled before the system was
// installed are found when it is built.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Visibility.h"

namespace engine {

class BlobShadow;
class Camera;
class DirectionalLight;
class Engine;
class Renderer;

class RenderSystem : public RenderModule {
 public:
  RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend);
  // Builds the system and makes it the engine's render module.
  static RenderSystem& Install(Engine& engine, std::unique_ptr<RenderBackend> backend);
  // The engine's render system, or none.
  static RenderSystem* Of(const Engine& engine);

  void UpdateVisibility() override;
  void Render() override;

  void Add(Renderer* r) {
    AddUnique(renderers_, r);
    visibility_.Add(r);
  }
  void Remove(Renderer* r) {
    Erase(renderers_, r);
    visibility_.Remove(r);
  }
  void Add(Camera* c) { AddUnique(cameras_, c); }
  void Remove(Camera* c) { Erase(cameras_, c); }
  void Add(DirectionalLight* l) { AddUnique(lights_, l); }
  void Remove(DirectionalLight* l) { Erase(lights_, l); }
  void Add(BlobShadow* s) { AddUnique(shadows_, s); }
  void Remove(BlobShadow* s) { Erase(shadows_, s); }
  void AddOverlay(Overlay* o) { AddUnique(overlays_, o); }
  void RemoveOverlay(Overlay* o) { Erase(overlays_, o); }

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  RenderBackend& backend() { return *backend_; }

  // Writes the next drawn frame to a PNG file.
  void RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
  bool screenshotPending() const { return !screenshot_.empty(); }
  // The result of the last screenshot: true when the file was written.
  bool lastScreenshotWritten() const { return screenshotWritten_; }

 private:
  template <class T>
  static void AddUnique(std::vector<T*>& list, T* item) {
    for (T* x : list)
      if (x == item) return;
    list.push_back(item);
  }
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) {
        list.erase(list.begin() + long(i));
        return;
      }
  }
  void CollectEnabled();
  const Camera* DrawingCamera() const;
  void BuildOverlay();
  void TakeScreenshot();

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<DirectionalLight*> lights_;
  std::vector<BlobShadow*> shadows_;
  std::vector<Overlay*> overlays_;
  Visibility visibility_;
  DrawList2D overlay_;
  std::filesystem::path screenshot_;
  bool screenshotWritten_ = false;
};

}  // namespace engine
