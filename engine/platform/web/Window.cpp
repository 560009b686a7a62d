#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine {

// The page's canvas is the window. Its size comes from the page's style sheet (the
// viewport's largest portrait rectangle): a resizable high-density window adopts the
// canvas's CSS size and scales its drawable by the device pixel ratio.
std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no canvas available (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width, o.height,
                                flags);
  if (!w->window_) {
    error = std::string("the canvas could not be used (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no WebGL 2 context (") + SDL_GetError() + ")";
    return nullptr;  // the destructor closes the window
  }
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

// The browser shows the canvas when the frame's script returns.
void Window::Swap() {}

// A page's canvas is not taken away while the page runs.
std::string Window::lostReason() const { return ""; }
void Window::SetDisplayLostHandler(std::function<int()>) {}

std::string Window::rendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}

void Window::SetFullscreen(bool) {}
bool Window::fullscreen() const { return false; }

}  // namespace engine
