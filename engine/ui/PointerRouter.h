#pragma once
// Gives pointer input to the UI first. Wraps the input source: after the source has read
// the frame's input, a press over a UI element that takes it (a button, the joystick, an
// interactive slider) captures the pointer until its release; drags and the release go
// to that element. While the pointer is captured, and in the frame of its release,
// Input::pointerOverUI() is true, so world input can ignore it. A game controller reaches
// the buttons through the router's navigator (focus and A).
#include <memory>

#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Systems.h"
#include "engine/ui/GamepadNavigator.h"

namespace engine {

class Engine;
class UIElement;

class PointerRouter : public InputSystem {
 public:
  // `source` may be none: the input state is then left as the caller set it.
  PointerRouter(Engine& engine, std::unique_ptr<InputSystem> source);
  bool BeginFrame() override;
  InputSystem* source() const { return source_.get(); }
  // Puts another source in place of the current one, which is handed back (a source that
  // records or replays what the wrapped one reads).
  std::unique_ptr<InputSystem> ReplaceSource(std::unique_ptr<InputSystem> source) {
    source_.swap(source);
    return source;
  }
  UIElement* captured() const { return captured_.Get(); }

  // Routes the engine's current pointer state (BeginFrame does this after the source).
  void Route();

 private:
  UIElement* FindTarget(Vec2 at) const;
  Engine& engine_;
  std::unique_ptr<InputSystem> source_;
  Ref<UIElement> captured_;
  GamepadNavigator gamepad_;
};

}  // namespace engine
