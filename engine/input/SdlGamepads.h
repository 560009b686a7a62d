#pragma once
// Game controllers through SDL's game controller API: every controller plugged in (at start
// or later) is opened, and one unplugged is closed. Its left stick becomes the engine's
// gamepad stick (y upwards, -1..1), its A, B and Start buttons and its d-pad become keys
// (`Key::GamepadA`…), so that a button pressed and released between two frames still
// reads as down on one frame, as a key does.
#include <cstdint>
#include <map>

#include "engine/math/Math.h"
#include "engine/input/KeyTracker.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Log;

class SdlGamepads {
 public:
  explicit SdlGamepads(Log& log);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Takes a controller event; returns false for any other event.
  bool Handle(const SDL_Event& event, KeyTracker& keys);
  bool connected() const { return !pads_.empty(); }
  // The strongest left-stick push of the controllers plugged in.
  Vec2 stick() const;

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    Vec2 stick{};
  };
  void Add(int deviceIndex);
  void Remove(int32_t instanceId, KeyTracker& keys);

  Log& log_;
  bool ownsSubsystem_ = false;
  std::map<int32_t, Pad> pads_;  // by SDL's joystick instance id
};

}  // namespace engine
