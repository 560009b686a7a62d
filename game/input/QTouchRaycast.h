#pragma once
// The raycast touch command: follows the same press, hold and release branches as the plain
// one and stores the positions the same way, but reports to the raycast family only when a
// ray from the main camera through the pointer hits a collider of `_layerMask` within
// `_maxDistance`; the hit goes into the info. The camera is the main one when the command is
// built; without one the command never reports.
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/input/QTouchBase.h"
#include "game/input/QTouchRaycastInfo.h"

namespace QuendoLibrary::QTouch {

class QTouchRaycast : public QTouchBase<QTouchRaycastInfoCallBack> {
 public:
  static constexpr float _maxDistance = 500.0f;

  QTouchRaycast(engine::Engine& engine, engine::LayerMask layerMask);

  void Execute() override;
  const QTouchRaycastInfo& info() const { return _touchRaycastInfo; }

 private:
  bool HitStep(engine::Vec2 pointer);

  engine::Ref<engine::Camera> _main;
  engine::LayerMask _layerMask;
  QTouchRaycastInfo _touchRaycastInfo;
};

}  // namespace QuendoLibrary::QTouch
