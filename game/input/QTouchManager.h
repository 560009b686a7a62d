#pragma once
// Runs one touch command per frame, chosen by `_InfoType`: the plain command (position 0)
// for InputInfo, the raycast command (position 1) for WithRaycast, none for Nothing. The two
// commands are built on the first frame, the raycast one with `_layerMask`; commands added
// before that are dropped, and commands appended after position 1 are kept but never run.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "game/input/IQTouchCommand.h"
#include "game/input/QTouchInfoType.h"

namespace QuendoLibrary::QTouch {

class QTouchManager : public engine::Component {
  RR_TYPE(QTouchManager, "QuendoLibrary.QTouch")

 public:
  QTouchManager() : QTouchManager(QTouchInfoType::InputInfo) {}
  explicit QTouchManager(QTouchInfoType infoType);

  QTouchInfoType _InfoType = QTouchInfoType::Nothing;

  void AddExecute(std::shared_ptr<IQTouchCommand> command) { _qTouchList.push_back(std::move(command)); }
  const std::vector<std::shared_ptr<IQTouchCommand>>& commands() const { return _qTouchList; }
  engine::LayerMask layerMask() const { return _layerMask; }
  void SetLayerMask(engine::LayerMask mask) { _layerMask = mask; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  std::vector<std::shared_ptr<IQTouchCommand>> _qTouchList;
  engine::LayerMask _layerMask = engine::LayerMask::DefaultRaycastLayers();
};

}  // namespace QuendoLibrary::QTouch
