#pragma once
// Input from SDL's event queue: the left mouse button and the first finger on a touch
// screen drive the primary pointer, scancodes become engine keys, game controllers give the
// gamepad stick and their buttons as keys, and closing the window ends the run. Works with or without a window: with none (or before the window exists),
// window points are taken as screen pixels of the engine's current screen size.
#include <cstdint>
#include <functional>

#include "engine/core/Systems.h"
#include "engine/input/KeyTracker.h"
#include "engine/input/PointerTracker.h"
#include "engine/input/SdlGamepads.h"
#include "engine/input/ScreenMapping.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

class SdlInputSource : public InputSystem {
 public:
  // `window` may be none: the window of each event is then looked up by its id.
  explicit SdlInputSource(Engine& engine, SDL_Window* window = nullptr);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  bool BeginFrame() override;

  // Called with every event this source takes from the queue, before it handles it, so
  // that the window can follow resizes and focus without polling the queue itself.
  void SetEventObserver(std::function<void(const SDL_Event&)> observer) { observer_ = std::move(observer); }

 private:
  void SetPaused(bool paused);
  void Handle(const SDL_Event& event);
  void HandleMouse(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void AdoptWindow(uint32_t windowId);
  ScreenMapping Mapping() const;

  Engine& engine_;
  SDL_Window* window_;
  bool ownsEventsSubsystem_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool fingerActive_ = false;
  int64_t primaryFinger_ = 0;
  PointerTracker pointer_;
  KeyTracker keys_;
  SdlGamepads gamepads_;
  std::function<void(const SDL_Event&)> observer_;
};

}  // namespace engine
