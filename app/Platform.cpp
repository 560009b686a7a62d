/*
 * Builds what a run draws to, reads from and is timed by, in one of three forms: headless, a
 * hidden window for screenshots, or a window to play in. Open fills the object step by step and
 * hands it out only when complete; on failure it returns null with the reason in error. The
 * renderer and input source go to the engine, and the object keeps plain pointers to the render
 * system and the window.
 */
#include "app/Platform.h"

#include "engine/core/Engine.h"
#include "tools/autoplay/ScriptedPush.h"
#include "engine/io/SaveStatus.h"
#include "engine/input/SdlInputSource.h"
#include "engine/input/VirtualGamepad.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/Window.h"
#include "engine/runtime/Runtime.h"

namespace app {

std::unique_ptr<Platform> Platform::Open(engine::Engine& engine, const Options& options, std::string& error,
                                         StartupReport& startup) {
  // The constructor is private, so make_unique cannot call it.
  std::unique_ptr<Platform> p(new Platform());
  const bool screenshot = !options.screenshot.empty();
  if (options.headless) {
    if (screenshot) {
      error = "screenshots need a window; drop --headless";
      return nullptr;
    }
    if (!options.gamepadPush.empty()) {
      error = "a virtual game controller needs a window; drop --headless";
      return nullptr;
    }
    // The runtime must be installed before its render system can be looked up.
    engine::InstallHeadlessRuntime(engine);
    p->render_ = engine::RenderSystem::Of(engine);
    p->clock_ = std::make_unique<engine::SteppedClock>();
    startup.Mark("runtime");
    return p;
  }
  engine::WindowOptions wo;
  wo.hidden = screenshot;  // frames are drawn offscreen, so a hidden window still shoots
  wo.offscreenAllowed = screenshot;
  if (options.windowWidth > 0) {
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
  } else {
    // Screenshots do not fit the display, which would make their size depend on the machine.
    wo.fitDisplay = !screenshot;
  }
  auto window = engine::Window::Open(wo, error);
  if (!window) return nullptr;
  startup.Mark("window and GL context");
  engine.log().Info("Renderer: " + window->rendererName());
  // The display going away ends the run inside the display library: save, say why, and
  // exit with the code a finished run would give.
  window->SetDisplayLostHandler([&engine] {
    engine.log().Warning("Ending the run: the connection to the display was lost; saving progress.");
    engine.SetPaused(true);
    // Gives 0 when everything was saved and 3 when not.
    return engine.saves().AllSaved() ? kExitOk : kExitNotSaved;
  });
  auto backend = engine::GlBackend::Create(std::move(window), engine.log(), error);
  if (!backend) {
    error = "the renderer could not start: " + error;
    return nullptr;
  }
  startup.Mark("shaders");
  // The backend now owns the window. Both pointers are taken here because the backend itself is
  // moved away below.
  SDL_Window* sdlWindow = backend->window().sdlWindow();
  p->window_ = &backend->window();
  // A replay keeps the window at its recorded size: F11 in its input is not obeyed.
  if (!screenshot && options.replay.empty()) p->fullscreen_ = std::make_unique<FullscreenToggle>(backend->window());
  // Screenshot runs are silent: they run faster than real time.
  engine::RuntimeOptions runtime{screenshot ? engine::AudioBackend::Silent : engine::AudioBackend::Auto};
  engine::InstallRuntime(engine, std::move(backend), std::make_unique<engine::SdlInputSource>(engine, sdlWindow),
                         runtime);
  startup.Mark("audio and input");
  // Without --gamepad-push there is no direction, and no controller is plugged in.
  if (auto direction = tools::ScriptedPush::Direction(options.gamepadPush)) {
    std::string why;
    if (!(p->gamepad_ = engine::VirtualGamepad::Plug(why))) {
      error = "no virtual game controller could be plugged in: " + why;
      return nullptr;
    }
    p->gamepad_->SetStick(*direction);
  }
  p->render_ = engine::RenderSystem::Of(engine);
  p->windowed_ = true;
  if (screenshot)
    p->clock_ = std::make_unique<engine::SteppedClock>();
  else
    p->clock_ = engine::MakeWallClock();
  p->wallClock_ = !screenshot;
  return p;
}

// Defined here because the header only declares VirtualGamepad, and unique_ptr needs the full type
// to delete it.
Platform::~Platform() = default;

// A headless run has no window and gives an empty reason.
std::string Platform::windowLostReason() const { return window_ ? window_->lostReason() : ""; }

}  // namespace app
