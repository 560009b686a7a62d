#include "game/input/QTouch.h"

#include "engine/core/Engine.h"

namespace QuendoLibrary::QTouch {

void QTouch::Execute() {
  const engine::Input& input = engine_.input();
  const engine::Vec2 p = input.pointerPosition();
  const engine::Vec3 position{p.x, p.y, 0};
  QTouchInfoCallBack* callback = nullptr;
  // One branch a frame: the press frame is only a press, the release frame only a release.
  if (input.GetPointerDown()) {
    _touchInfo.FirstPosition = position;
    callback = &callbacks().OnDown;
  } else if (input.GetPointer()) {
    _touchInfo.CurrentPosition = position;
    callback = &callbacks().OnHold;
  } else if (input.GetPointerUp()) {
    _touchInfo.LastPosition = position;
    callback = &callbacks().OnExit;
  }
  if (callback && callback->HasHandlers()) callback->Invoke(_touchInfo);
}

}  // namespace QuendoLibrary::QTouch
