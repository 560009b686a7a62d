#pragma once
// What the run draws to and reads from: a window with the GL renderer, the SDL input
// source and UI pointer routing; or, headless, the headless renderer and routing of
// whatever input is set (no GL, no window). Visibility runs the same in both.
#include <memory>
#include <string>

#include "app/FullscreenToggle.h"
#include "app/Options.h"
#include "app/StartupReport.h"
#include "engine/core/Clock.h"

namespace engine {
class Engine;
class RenderSystem;
class VirtualGamepad;
class Window;
}  // namespace engine

namespace app {

class Platform {
 public:
  // None, with a one-line reason in `error`, when a window was wanted and none opened.
  // The phases of opening it are marked in `startup`.
  static std::unique_ptr<Platform> Open(engine::Engine& engine, const Options& options, std::string& error,
                                        StartupReport& startup);
  ~Platform();

  bool windowed() const { return windowed_; }
  engine::RenderSystem& render() { return *render_; }
  // Windowed runs follow the wall clock at the target frame rate; headless runs and
  // screenshot runs step game time exactly.
  engine::Clock& clock() { return *clock_; }
  // True when the clock is the wall clock (a window played in real time).
  bool wallClock() const { return wallClock_; }
  // Why the window was lost (closed by another program, the display gone), or empty.
  std::string windowLostReason() const;
  // After each frame: F11 and the fullscreen preference (windowed runs that play, not
  // screenshot runs, whose pictures keep the window's size).
  void AfterFrame(engine::Engine& engine) {
    if (fullscreen_) fullscreen_->Update(engine);
  }

 private:
  Platform() = default;
  bool windowed_ = false;
  bool wallClock_ = false;
  engine::RenderSystem* render_ = nullptr;
  engine::Window* window_ = nullptr;  // owned by the renderer's backend
  std::unique_ptr<FullscreenToggle> fullscreen_;
  std::unique_ptr<engine::Clock> clock_;
  std::unique_ptr<engine::VirtualGamepad> gamepad_;  // --gamepad-push
};

}  // namespace app
