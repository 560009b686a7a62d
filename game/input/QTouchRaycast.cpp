/*
 * Each frame stores the pointer position for at most one of press, hold and release, then casts a
 * ray and calls that branch's handlers if it hit.
 */
#include "game/input/QTouchRaycast.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace QuendoLibrary::QTouch {

QTouchRaycast::QTouchRaycast(engine::Engine& engine, engine::LayerMask layerMask)
    : QTouchBase(engine), _main(engine::Camera::FindMain(engine)), _layerMask(layerMask) {}

void QTouchRaycast::Execute() {
  const engine::Input& input = engine_.input();
  const engine::Vec2 p = input.pointerPosition();
  const engine::Vec3 position{p.x, p.y, 0};
  QTouchRaycastInfoCallBack* callback = nullptr;
  if (input.GetPointerDown()) {
    _touchRaycastInfo.FirstPosition = position;
    callback = &callbacks().OnDown;
  } else if (input.GetPointer()) {
    _touchRaycastInfo.CurrentPosition = position;
    callback = &callbacks().OnHold;
  } else if (input.GetPointerUp()) {
    _touchRaycastInfo.LastPosition = position;
    callback = &callbacks().OnExit;
  }
  // The position is already stored at this point, even when the ray misses. HitStep comes before
  // the handler test, so the hit in the info is updated even while nobody listens.
  if (callback && HitStep(p) && callback->HasHandlers()) callback->Invoke(_touchRaycastInfo);
}

bool QTouchRaycast::HitStep(engine::Vec2 pointer) {
  engine::Camera* camera = _main.Get();
  if (!camera) return false;
  // Cast into a local, so a miss leaves the hit of the last successful cast in the info.
  engine::RaycastHit hit;
  if (!engine::Physics(engine_).Raycast(camera->ScreenPointToRay(pointer), hit, _maxDistance, _layerMask)) return false;
  _touchRaycastInfo.RaycastHit = hit;
  return true;
}

}  // namespace QuendoLibrary::QTouch
