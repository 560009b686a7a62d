/*
 * Opens an SDL window with an OpenGL 3.3 core context, on a display or, if the options allow it,
 * on an offscreen driver. Open runs its checks in order, and each failure gives null with a reason
 * in error. Its last step installs the X11 guard, whose process-wide loss record Swap and
 * lostReason then read.
 */
#include <epoxy/gl.h>

#include "engine/platform/Window.h"
#include "engine/platform/desktop/X11Guard.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
bool IsOffscreenDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
// The largest size of the window's shape, no larger than asked, that fits nine tenths of
// the first display's usable area (the rest is for its frame and the desktop's bars).
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // With a usable area of 1280 by 800, a 540 by 960 window gets k = 0.9 * 800 / 960 = 0.75 and
  // opens at 405 by 720.
  const double k = std::min({1.0, 0.9 * usable.w / width, 0.9 * usable.h / height});
  width = std::max(1, int(width * k));
  height = std::max(1, int(height * k));
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
  // Without a display server SDL would fall back to an invisible offscreen window: good
  // for screenshots, useless for playing.
  const bool noDisplay = !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER");
  if (noDisplay && !o.offscreenAllowed) {
    error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  // SDL picks its driver during the init below, so the hint has to be set first.
  if (noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Catches an offscreen or dummy driver named in SDL_VIDEODRIVER, which the environment check
  // above lets pass.
  if (IsOffscreenDriver(SDL_GetCurrentVideoDriver()) && !o.offscreenAllowed) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display found (only an offscreen video driver is available)";
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int width = o.width, height = o.height;
  if (o.fitDisplay) FitToDisplay(width, height);
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    error = std::string("no window could be opened (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
    return nullptr;  // the destructor closes the window
  }
  // Epoxy encodes a version as ten times major plus minor, so 33 is 3.3. It asks the current
  // context, which SDL_GL_CreateContext has just set.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available";
    return nullptr;
  }
  // Late adaptive sync first, then plain sync; the clock keeps the frame rate either way.
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  x11::Guard(w->window_);
  return w;
}

Window::~Window() {
  // Either may be null after a failed Open. Settle needs the X connection still open, so it runs
  // before the video subsystem quits.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  x11::Settle();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::Swap() {
  // A recorded loss is never cleared, so no frame is presented after one.
  if (!x11::LossReason()) SDL_GL_SwapWindow(window_);
}

void Window::SetDisplayLostHandler(std::function<int()> endRun) { x11::SetLastChance(std::move(endRun)); }

std::string Window::lostReason() const {
  const char* why = x11::LossReason();
  return why ? why : "";
}

std::string Window::rendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}

void Window::SetFullscreen(bool on) {
  if (on != fullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so either kind of
// fullscreen counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

}  // namespace engine
