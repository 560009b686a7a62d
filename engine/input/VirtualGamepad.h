#pragma once
// A game controller that exists only inside the program (SDL's virtual joystick): plugged in
// when made, unplugged when destroyed. The SDL input source sees it as any controller, so a
// run can hold its left stick for a picture or a check of controller play
// (`roe-roller --gamepad-push left`).
#include <memory>
#include <string>

#include "engine/math/Math.h"

struct _SDL_Joystick;

namespace engine {

class VirtualGamepad {
 public:
  // None, with SDL's reason in `error`, when SDL cannot make one.
  static std::unique_ptr<VirtualGamepad> Plug(std::string& error);
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // The left stick's deflection, each axis -1..1 with y upwards.
  void SetStick(Vec2 stick);

 private:
  VirtualGamepad(int index, _SDL_Joystick* joystick) : index_(index), joystick_(joystick) {}
  int index_;
  _SDL_Joystick* joystick_;
};

}  // namespace engine
