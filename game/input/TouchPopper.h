#pragma once
// Example of the raycast family: an object touched (pressed) through the main camera gives
// a springy pop, when it carries a ScaleBouncingTween.
#include "engine/core/Component.h"
#include "game/input/QTouchRaycastInfo.h"

namespace QuendoLibrary::QTouch::Example {

class TouchPopper : public engine::Component {
  RR_TYPE(TouchPopper, "QuendoLibrary.QTouch.Example")

 public:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void QTouchRaycast_OnDown(QTouchRaycastInfo& info);
};

}  // namespace QuendoLibrary::QTouch::Example
