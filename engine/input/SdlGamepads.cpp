/*
 * Follows the controllers that SDL reports and turns their input into engine terms. Device events
 * add to and remove from a map of open controllers, axis events update the stick stored there, and
 * button events go straight to the caller's KeyTracker as keys. The stick is therefore read as a
 * current value, while buttons pass through the tracker's event queue.
 */
#include "engine/input/SdlGamepads.h"

#include <SDL2/SDL.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Buttons without an engine key give none and are ignored. A key added here also belongs in the
// list in Remove, or it could stay held after the last controller is unplugged.
std::optional<Key> KeyFromButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_START: return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::GamepadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::GamepadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::GamepadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::GamepadRight;
    default: return std::nullopt;
  }
}

// SDL's axes run from -32768 to 32767 with y downwards.
float AxisValue(int16_t raw) { return raw < 0 ? raw / 32768.0f : raw / 32767.0f; }

}  // namespace

SdlGamepads::SdlGamepads(Log& log) : log_(log) {
  // The subsystem is shut down in the destructor only if it was started here. If it cannot start,
  // the map stays empty and the engine simply sees no controller.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      log_.Info(std::string("Game controllers are not read: ") + SDL_GetError());
      return;
    }
    ownsSubsystem_ = true;
  }
  // Controllers already plugged in arrive as "device added" events as well.
}

SdlGamepads::~SdlGamepads() {
  // Controllers are closed while the subsystem that owns them is still running.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Handle(const SDL_Event& event, KeyTracker& keys) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; for a removed one, and in axis events, it
      // is the joystick instance id that keys the map.
      Add(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which, keys);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      auto pad = pads_.find(event.caxis.which);
      if (pad == pads_.end()) return true;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->second.stick.x = AxisValue(event.caxis.value);
      // SDL's y points down, so it is negated: fully up is raw -32768, which AxisValue makes -1
      // and this line stores as 1.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->second.stick.y = -AxisValue(event.caxis.value);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto key = KeyFromButton(event.cbutton.button)) {
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
          keys.KeyDown(*key);
        else
          keys.KeyUp(*key);
      }
      return true;
    default:
      return false;
  }
}

// Squared lengths are enough to compare: (0.5, 0) gives 0.25 and (0, -0.8) gives 0.64, so the
// second wins. With no controller, or all at rest, the result is zero.
Vec2 SdlGamepads::stick() const {
  Vec2 strongest{};
  for (const auto& [id, pad] : pads_)
    if (pad.stick.SqrMagnitude() > strongest.SqrMagnitude()) strongest = pad.stick;
  return strongest;
}

void SdlGamepads::Add(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // A device index can change as controllers come and go, so the instance id is the key.
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id)) {  // already open: SDL reports controllers present at start twice
    // SDL counts opens of the same controller, so this gives back only the extra one and the
    // stored pointer stays valid.
    SDL_GameControllerClose(controller);
    return;
  }
  // A stick already pushed when the controller arrives sends no motion until it moves.
  const Vec2 stick{AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                   -AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))};
  pads_[id] = Pad{controller, stick};
  const char* name = SDL_GameControllerName(controller);
  log_.Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

// Keys are shared by all controllers, so they are let go only when none is left. Letting go of a
// key that is not held does nothing in the tracker.
void SdlGamepads::Remove(int32_t instanceId, KeyTracker& keys) {
  auto pad = pads_.find(instanceId);
  if (pad == pads_.end()) return;
  SDL_GameControllerClose(pad->second.controller);
  pads_.erase(pad);
  // A button held while the last controller went away is let go.
  if (pads_.empty())
    for (Key key : {Key::GamepadA, Key::GamepadB, Key::GamepadStart, Key::GamepadUp, Key::GamepadDown,
                    Key::GamepadLeft, Key::GamepadRight})
      keys.KeyUp(key);
  log_.Info("Game controller disconnected");
}

}  // namespace engine
