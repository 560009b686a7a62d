#include "engine/ui/GamepadNavigator.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The buttons a controller can focus, front-most canvas first, each canvas in drawing order.
std::vector<Button*> Focusable(Engine& engine) {
  std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  std::vector<Button*> buttons;
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    canvas->ForEachElement([&](UIElement& e) {
      auto* b = dynamic_cast<Button*>(&e);
      if (b && b->gamepadFocusable && b->takesPointer()) buttons.push_back(b);
    });
  }
  return buttons;
}

// What Focusable lists, asked of one button: so a frame whose focus stays put builds no list.
bool IsFocusable(const Button& b) {
  const Canvas* canvas = b.GetComponentInParent<Canvas>();
  return b.gamepadFocusable && b.takesPointer() && b.isActiveAndEnabled() && canvas && canvas->isActiveAndEnabled();
}

}  // namespace

void GamepadNavigator::Update() {
  const Input& in = engine_.input();
  if (!in.gamepadConnected()) {
    Focus(nullptr);
    return;
  }
  const Button* current = focused_.Get();
  const bool lost = !current || !IsFocusable(*current);
  const bool dpad = in.GetKeyDown(Key::GamepadUp) || in.GetKeyDown(Key::GamepadDown) ||
                    in.GetKeyDown(Key::GamepadLeft) || in.GetKeyDown(Key::GamepadRight);
  if (lost || dpad) {
    const std::vector<Button*> buttons = Focusable(engine_);
    if (lost) Focus(buttons.empty() ? nullptr : buttons.front());
    if (in.GetKeyDown(Key::GamepadUp)) Move(buttons, {0, 1});
    if (in.GetKeyDown(Key::GamepadDown)) Move(buttons, {0, -1});
    if (in.GetKeyDown(Key::GamepadLeft)) Move(buttons, {-1, 0});
    if (in.GetKeyDown(Key::GamepadRight)) Move(buttons, {1, 0});
  }
  if (in.GetKeyDown(Key::GamepadA))
    if (Button* b = focused_.Get()) b->Click();
}

void GamepadNavigator::Focus(Button* button) {
  if (Button* old = focused_.Get(); old && old != button) old->SetGamepadFocus(false);
  focused_ = button ? Ref<Button>(button) : Ref<Button>();
  if (button) button->SetGamepadFocus(true);
}

// The nearest button whose centre lies within 60 degrees of `direction` from the focused one.
void GamepadNavigator::Move(const std::vector<Button*>& buttons, Vec2 direction) {
  Button* from = focused_.Get();
  if (!from) return;
  const Vec2 origin = from->screenPosition();
  Button* best = nullptr;
  float bestDistance = 0;
  for (Button* b : buttons) {
    if (b == from) continue;
    const Vec2 offset = b->screenPosition() - origin;
    const float distance = offset.Magnitude();
    if (distance <= 0 || Vec2::Dot(offset, direction) < 0.5f * distance) continue;
    if (!best || distance < bestDistance) best = b, bestDistance = distance;
  }
  if (best) Focus(best);
}

}  // namespace engine
