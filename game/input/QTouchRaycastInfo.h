#pragma once
// The info of the raycast command: the positions, and the hit of its last successful cast.
#include "engine/core/EventList.h"
#include "engine/physics/RaycastHit.h"
#include "game/input/QTouchInfo.h"

namespace QuendoLibrary::QTouch {

class QTouchRaycastInfo : public QTouchInfo {
 public:
  engine::RaycastHit RaycastHit;
};

using QTouchRaycastInfoCallBack = engine::EventList<QTouchRaycastInfo&>;

}  // namespace QuendoLibrary::QTouch
