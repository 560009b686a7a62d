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

}  // namespace

void GamepadNavigator::Update() {
  const Input& in = engine_.input();
  if (!in.gamepadConnected()) {
    Focus(nullptr);
    return;
  }
  const std::vector<Button*> buttons = Focusable(engine_);
  Button* current = focused_.Get();
  if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end())
    Focus(buttons.empty() ? nullptr : buttons.front());

  if (in.GetKeyDown(Key::GamepadUp)) Move({0, 1});
  if (in.GetKeyDown(Key::GamepadDown)) Move({0, -1});
  if (in.GetKeyDown(Key::GamepadLeft)) Move({-1, 0});
  if (in.GetKeyDown(Key::GamepadRight)) Move({1, 0});
  if (in.GetKeyDown(Key::GamepadA))
    if (Button* b = focused_.Get()) b->Click();
}

void GamepadNavigator::Focus(Button* button) {
  if (Button* old = focused_.Get(); old && old != button) old->SetGamepadFocus(false);
  focused_ = button ? Ref<Button>(button) : Ref<Button>();
  if (button) button->SetGamepadFocus(true);
}

// The nearest button whose centre lies within 60 degrees of `direction` from the focused one.
void GamepadNavigator::Move(Vec2 direction) {
  Button* from = focused_.Get();
  if (!from) return;
  const Vec2 origin = from->screenPosition();
  Button* best = nullptr;
  float bestDistance = 0;
  for (Button* b : Focusable(engine_)) {
    if (b == from) continue;
    const Vec2 offset = b->screenPosition() - origin;
    const float distance = offset.Magnitude();
    if (distance <= 0 || Vec2::Dot(offset, direction) < 0.5f * distance) continue;
    if (!best || distance < bestDistance) best = b, bestDistance = distance;
  }
  if (best) Focus(best);
}

}  // namespace engine
