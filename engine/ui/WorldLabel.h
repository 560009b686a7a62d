#pragma once
// A text label that follows a point above a world object on screen, through the main
// camera; hidden while that point is behind the camera.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/WorldPoint.h"
#include "engine/ui/Text.h"

namespace engine {

class WorldLabel : public Text {
  RR_TYPE(WorldLabel, "")

 public:
  Ref<SceneObject> target;
  Vec3 worldOffset{0, 2, 0};
  Vec2 screenOffset{};  // reference units

  // Places the label now; false when it is not on screen this frame.
  bool UpdatePosition();
  bool onScreen() const { return onScreen_; }

  void Draw(DrawList2D& list) override;
  void OnLateFrame() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool onScreen_ = false;
  WorldPointMemo placed_;
};

}  // namespace engine
