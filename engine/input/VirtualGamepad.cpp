#include "engine/input/VirtualGamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int16_t AxisRaw(float value) { return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f)); }
}  // namespace

std::unique_ptr<VirtualGamepad> VirtualGamepad::Plug(std::string& error) {
  // SDL drops controller input while no window of the program has the focus (right for a
  // real controller); this one is the program's own, and its pictures are taken in hidden
  // or unfocused windows.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!joystick) {
    error = SDL_GetError();
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  return std::unique_ptr<VirtualGamepad>(new VirtualGamepad(index, joystick));
}

VirtualGamepad::~VirtualGamepad() {
  SDL_JoystickClose(joystick_);
  SDL_JoystickDetachVirtual(index_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualGamepad::SetStick(Vec2 stick) {
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, AxisRaw(stick.x));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, AxisRaw(-stick.y));  // SDL's y is downwards
}

}  // namespace engine
