#pragma once
// The game's window: SDL video with an OpenGL context (3.3 core on the desktop, ES 3.0 /
// WebGL 2 in the browser, whose window is the page's canvas). Owns SDL's video subsystem;
// the SDL input source polls the window's events.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;

namespace engine {

// The preference that keeps the player's choice of fullscreen (1) or a window (0): set by F11
// and the pause menu, applied by the program to its window.
constexpr const char* kFullscreenPref = "Fullscreen";

struct WindowOptions {
  std::string title = "Roe Roller";
  int width = 540;  // portrait phone shape by default
  int height = 960;
  // Shrinks the portrait window to fit the display's usable area (keeping its shape); a
  // window never opens larger than the screen it is on.
  bool fitDisplay = false;
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
  // May draw without a display (SDL's offscreen driver): for screenshots only.
  bool offscreenAllowed = false;
};

class Window {
 public:
  // Opens the window, or returns none with a one-line reason in `error`.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the GL drawable in pixels (larger than the window on high-density screens).
  Vec2i drawableSize() const;
  void Swap();
  // Why the window can no longer be drawn to (closed by another program, the display
  // gone), or empty while it can. The loop ends the run the orderly way when it is set.
  std::string lostReason() const;
  // Runs if the display goes away, from inside the display library, which cannot return
  // to the loop: it saves what it can and returns the exit code, with which the process
  // ends at once. Windows that cannot lose their display never call it.
  void SetDisplayLostHandler(std::function<int()> endRun);
  // Fills the display (the desktop's own mode, no mode switch) or goes back to a window.
  // The browser's page decides its own fullscreen, so there this does nothing.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // The GL driver's own description ("llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string rendererName() const;
  // For the SDL input source, which reads this window's events and sizes.
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
