#pragma once
// Keeps the camera at a fixed offset from a target, catching up smoothly.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraFollow : public engine::Component {
  RR_TYPE(CameraFollow, "")

 public:
  engine::Ref<engine::SceneObject> target;
  engine::Vec3 offset{0, 9, -7};
  float sharpness = 6;  // per second; 0 snaps at once

  void OnFirstFrame() override;
  void OnLateFrame() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
