#pragma once
// Base of the touch commands. Each family of callbacks (T is QTouchInfoCallBack or
// QTouchRaycastInfoCallBack) has its own three lists, shared by the whole run (they live in
// the engine's state): OnDown on the press frame, OnHold on every later frame the pointer
// stays down, OnExit on the release frame.
#include "engine/core/EngineParts.h"
#include "game/input/IQTouchCommand.h"

namespace QuendoLibrary::QTouch {

template <class T>
struct QTouchCallbacks {
  T OnDown;
  T OnHold;
  T OnExit;
};

template <class T>
class QTouchBase : public IQTouchCommand {
 public:
  static T& OnDown() { return Callbacks(engine::CurrentEngine()).OnDown; }
  static T& OnHold() { return Callbacks(engine::CurrentEngine()).OnHold; }
  static T& OnExit() { return Callbacks(engine::CurrentEngine()).OnExit; }

  // Empties the three lists of this family only.
  static void DeleteAction() {
    QTouchCallbacks<T>& c = Callbacks(engine::CurrentEngine());
    c.OnDown.Clear();
    c.OnHold.Clear();
    c.OnExit.Clear();
  }

 protected:
  explicit QTouchBase(engine::Engine& engine) : engine_(engine) {}
  static QTouchCallbacks<T>& Callbacks(engine::Engine& engine) { return engine::StateOf<QTouchCallbacks<T>>(engine); }
  QTouchCallbacks<T>& callbacks() const { return Callbacks(engine_); }

  engine::Engine& engine_;
};

}  // namespace QuendoLibrary::QTouch
