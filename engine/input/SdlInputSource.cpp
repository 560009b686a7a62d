/*
 * Empties SDL's event queue once a frame and turns it into the engine's input. Each event goes to
 * the observer, then to the gamepads, and then, if they did not take it, to the mouse, finger, key
 * or window handling. These handlers queue into the pointer and key trackers, and BeginFrame
 * afterwards asks the trackers for one frame's state. Pausing is passed to the engine at once,
 * while a quit request is only noted and returned at the end of the frame.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/SdlKeyMap.h"

namespace engine {

SdlInputSource::SdlInputSource(Engine& engine, SDL_Window* window)
    : engine_(engine), window_(window), gamepads_(engine.log()) {
  // The window initialises SDL's video (and with it the events); without one, the event
  // queue is started here and stopped again with this source.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
      ownsEventsSubsystem_ = true;
    else
      engine_.log().Error(std::string("SDL events could not start: ") + SDL_GetError());
  }
}

SdlInputSource::~SdlInputSource() {
  if (ownsEventsSubsystem_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlInputSource::BeginFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (observer_) observer_(event);
    Handle(event);
  }
  Input& input = engine_.input();
  if (window_) {
    Vec2i drawable;
    SDL_GL_GetDrawableSize(window_, &drawable.x, &drawable.y);
    // A size of zero, as a window may report while it cannot be drawn, leaves the last good screen
    // size in place.
    if (drawable.x > 0 && drawable.y > 0) input.SetScreenSize(drawable);
  }
  // Each call to NextFrame uses up queued events, so it is made once per frame, after the queue
  // has been emptied.
  input.SetPointer(pointer_.NextFrame());
  std::set<Key> down, held;
  keys_.NextFrame(down, held);
  input.SetKeys(std::move(down), std::move(held));
  input.SetGamepad(gamepads_.connected(), gamepads_.stick());
  // The flag is not cleared, so every later call returns false too.
  return !quitRequested_;
}

void SdlInputSource::Handle(const SDL_Event& event) {
  if (gamepads_.Handle(event, keys_)) return;
  switch (event.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event);
      break;
    // Going to the background and coming back are the app's pause and resume, as on a
    // phone: a minimised window saves progress.
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
      break;
    default:
      break;
  }
}

// The app events and the window events can both report the same change; the engine hears of it
// once.
void SdlInputSource::SetPaused(bool paused) {
  if (paused == paused_) return;  // a window restored from maximised was never paused
  paused_ = paused;
  engine_.SetPaused(paused);
}

void SdlInputSource::HandleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // touch is read from finger events
    AdoptWindow(event.motion.windowID);
    pointer_.Move(Mapping().FromWindowPoint(event.motion.x, event.motion.y));
    return;
  }
  const SDL_MouseButtonEvent& b = event.button;
  // SDL can also make mouse events out of touches. Taking those as well would press the pointer
  // twice for one touch.
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  // Comes before Mapping, which needs the window to convert points to pixels.
  AdoptWindow(b.windowID);
  Vec2 at = Mapping().FromWindowPoint(b.x, b.y);
  if (event.type == SDL_MOUSEBUTTONDOWN)
    pointer_.Press(at);
  else
    pointer_.Release(at);
}

// If finger 7 goes down and then finger 8, only 7 is followed. Once 7 lifts, 8 stays ignored even
// if it moves, until a new touch begins. `primaryFinger_` has a meaning only while `fingerActive_`
// is set.
void SdlInputSource::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;  // synthesised from the mouse
  const int64_t finger = static_cast<int64_t>(f.fingerId);
  if (event.type == SDL_FINGERDOWN && !fingerActive_) {
    fingerActive_ = true;
    primaryFinger_ = finger;
  }
  // Only the first finger drives the pointer; later fingers are ignored until it lifts.
  if (!fingerActive_ || finger != primaryFinger_) return;
  AdoptWindow(f.windowID);
  Vec2 at = Mapping().FromNormalised(f.x, f.y);
  if (event.type == SDL_FINGERDOWN) {
    pointer_.Press(at);
  } else if (event.type == SDL_FINGERMOTION) {
    pointer_.Move(at);
  } else {
    pointer_.Release(at);
    fingerActive_ = false;
  }
}

void SdlInputSource::HandleKey(const SDL_Event& event) {
  // Auto-repeat is not a new press.
  if (event.key.repeat) return;
  auto key = KeyFromScancode(event.key.keysym.scancode);
  if (!key) return;
  if (event.type == SDL_KEYDOWN)
    keys_.KeyDown(*key);
  else
    keys_.KeyUp(*key);
}

void SdlInputSource::AdoptWindow(uint32_t windowId) {
  // The first window found is kept. An id of 0 means the event belongs to no window, and windows
  // can be looked up only while SDL's video is running. If the lookup finds none, the next pointer
  // event tries again.
  if (window_ || windowId == 0 || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  window_ = SDL_GetWindowFromID(windowId);
}

ScreenMapping SdlInputSource::Mapping() const {
  Vec2i screen = engine_.input().screenSize();
  // Equal sizes make one window point one screen pixel.
  if (!window_) return ScreenMapping(screen, screen);
  Vec2i windowSize, drawable;
  // Both sizes are read afresh for each event, so a resize or a move to another display counts at
  // once. A window of 800x600 points with a 1600x1200 drawable has two pixels per point each way.
  SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
  SDL_GL_GetDrawableSize(window_, &drawable.x, &drawable.y);
  return ScreenMapping(windowSize, drawable);
}

}  // namespace engine
