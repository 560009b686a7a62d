#pragma once
// Example of the touch library: logs every press, hold frame and release of the plain family
// with the three positions (current, first, last), while enabled.
#include "engine/core/Component.h"
#include "game/input/QTouchInfo.h"

namespace QuendoLibrary::QTouch::Example {

class TouchController : public engine::Component {
  RR_TYPE(TouchController, "QuendoLibrary.QTouch.Example")

 public:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void QTouch_OnDown(QTouchInfo& info) { Report("QTouch_OnDown - ", info); }
  void QTouch_OnHold(QTouchInfo& info) { Report("QTouch_OnHold - ", info); }
  void QTouch_OnExit(QTouchInfo& info) { Report("QTouch_OnExit - ", info); }
  void Report(const char* prefix, const QTouchInfo& info);
};

}  // namespace QuendoLibrary::QTouch::Example
