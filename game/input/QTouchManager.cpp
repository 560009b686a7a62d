/*
 * Turns `_InfoType` into a position in the command list each frame and executes the command there,
 * which reads the pointer and calls its own handlers.
 */
#include "game/input/QTouchManager.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/input/QTouch.h"
#include "game/input/QTouchRaycast.h"

namespace QuendoLibrary::QTouch {

QTouchManager::QTouchManager(QTouchInfoType infoType) { _InfoType = infoType; }

void QTouchManager::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("_InfoType", _InfoType);
  // The mask is its 32 layer bits, written as a signed integer (-1: every layer).
  int32_t bits = static_cast<int32_t>(_layerMask.value);
  v.Field("_layerMask", bits);
  // Copied back because the visitor works on the local integer; without this a mask read from
  // scene data would be lost.
  _layerMask = engine::LayerMask(static_cast<uint32_t>(bits));
}

void QTouchManager::OnFirstFrame() {
  _qTouchList.clear();
  // The push order fixes the positions OnFrame uses. The raycast command takes its own copy of the
  // mask, so a later SetLayerMask does not reach it.
  _qTouchList.push_back(std::make_shared<QTouch>(engine()));
  _qTouchList.push_back(std::make_shared<QTouchRaycast>(engine(), _layerMask));
}

void QTouchManager::OnFrame() {
  size_t position;
  switch (_InfoType) {
    case QTouchInfoType::InputInfo: position = 0; break;
    case QTouchInfoType::WithRaycast: position = 1; break;
    default: return;
  }
  if (position < _qTouchList.size() && _qTouchList[position]) _qTouchList[position]->Execute();
}

}  // namespace QuendoLibrary::QTouch
