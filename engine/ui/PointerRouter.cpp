#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"

namespace engine {

PointerRouter::PointerRouter(Engine& engine, std::unique_ptr<InputSystem> source)
    : engine_(engine), source_(std::move(source)), gamepad_(engine) {}

bool PointerRouter::BeginFrame() {
  const bool keepRunning = source_ ? source_->BeginFrame() : true;
  Route();
  gamepad_.Update();
  return keepRunning;
}

UIElement* PointerRouter::FindTarget(Vec2 at) const {
  std::vector<Canvas*> canvases = engine_.FindObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* c : canvases)
    if (UIElement* e = c->HitTest(at)) return e;
  return nullptr;
}

void PointerRouter::Route() {
  Input& in = engine_.input();
  const Vec2 at = in.pointerPosition();
  // An element that was hidden or destroyed while holding the pointer lets it go.
  UIElement* held = captured_.Get();
  if (held && !held->isActiveAndEnabled()) captured_.Reset();

  bool over = captured_.Get() != nullptr;
  bool pressedNow = false;
  if (in.GetPointerDown() && !captured_) {
    UIElement* target = FindTarget(at);
    if (target && target->OnPointerDown(at)) captured_ = Ref<UIElement>(target);
    over = target != nullptr;  // a press on any UI element is not a world press
    pressedNow = true;
  }
  if (UIElement* e = captured_.Get()) {
    if (in.GetPointer() && !pressedNow) e->OnPointerDrag(at);
    // A press and release within one frame (a quick tap) still clicks.
    if (in.GetPointerUp() || !in.GetPointer()) {
      e->OnPointerUp(at);
      captured_.Reset();
    }
  }
  in.SetPointerOverUI(over);
}

}  // namespace engine
