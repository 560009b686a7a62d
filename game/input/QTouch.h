#pragma once
// The plain touch command: reports every press, hold frame and release of the primary
// pointer (the first finger, or the left mouse button) to the plain family's callbacks.
#include "game/input/QTouchBase.h"
#include "game/input/QTouchInfo.h"

namespace QuendoLibrary::QTouch {

class QTouch : public QTouchBase<QTouchInfoCallBack> {
 public:
  explicit QTouch(engine::Engine& engine) : QTouchBase(engine) {}

  void Execute() override;
  const QTouchInfo& info() const { return _touchInfo; }

 private:
  QTouchInfo _touchInfo;
};

}  // namespace QuendoLibrary::QTouch
