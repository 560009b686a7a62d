#pragma once
// Buttons for a game controller: while a controller is plugged in, one of the buttons on
// screen has the focus (drawn with a ring); the d-pad moves it to the nearest button in
// that direction, and A clicks it. The focus starts on the first button of the front-most
// canvas and moves on by itself when its button goes away. Buttons with
// `gamepadFocusable` off (the pause button: Start opens the menu) never take it, and with
// no button to focus A is left to whoever reads it (the main screen's tap to play).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Engine;
enum class Key;

class GamepadNavigator {
 public:
  explicit GamepadNavigator(Engine& engine) : engine_(engine) {}
  // Reads the frame's controller buttons (after the input source has read them).
  void Update();
  Button* focused() const { return focused_.Get(); }

 private:
  void Focus(Button* button);
  // Moves the focus among `buttons` (the focusable ones, front-most canvas first).
  void Move(const std::vector<Button*>& buttons, Vec2 direction);

  Engine& engine_;
  Ref<Button> focused_;
};

}  // namespace engine
