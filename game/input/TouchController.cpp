/*
 * Adds three handlers to the shared lists of the plain family when enabled and takes them out when
 * disabled; each one logs through Report.
 */
#include "game/input/TouchController.h"

#include <string>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/VectorText.h"
#include "game/input/QTouch.h"

namespace QuendoLibrary::QTouch::Example {

namespace {
using H = QTouchInfoCallBack::HandlerType;
using Plain = QTouchBase<QTouchInfoCallBack>;
}  // namespace

void TouchController::OnEnabled() {
  Plain::OnDown() += H::Bind<&TouchController::QTouch_OnDown>(this);
  Plain::OnHold() += H::Bind<&TouchController::QTouch_OnHold>(this);
  Plain::OnExit() += H::Bind<&TouchController::QTouch_OnExit>(this);
}

// The lists belong to the engine's state, not to this component, so a handler left behind would
// still be called after it. Each Bind must name the same method and object as in OnEnabled to
// match.
void TouchController::OnDisabled() {
  Plain::OnDown() -= H::Bind<&TouchController::QTouch_OnDown>(this);
  Plain::OnHold() -= H::Bind<&TouchController::QTouch_OnHold>(this);
  Plain::OnExit() -= H::Bind<&TouchController::QTouch_OnExit>(this);
}

// Positions can be from different gestures: on a press only the first one is new, while the
// current and last ones still hold earlier values, or zero.
void TouchController::Report(const char* prefix, const QTouchInfo& info) {
  engine::LogOf(engine()).Info(prefix + engine::ToString(info.CurrentPosition) + "\n " +
                               engine::ToString(info.FirstPosition) + "\n " + engine::ToString(info.LastPosition));
}

}  // namespace QuendoLibrary::QTouch::Example
