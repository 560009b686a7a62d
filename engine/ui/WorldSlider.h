#pragma once
// A slider that follows a point above a world object on screen, through the main camera
// (a timer bar over a character); hidden while that point is behind the camera.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/WorldPoint.h"
#include "engine/ui/Slider.h"

namespace engine {

class WorldSlider : public Slider {
  RR_TYPE(WorldSlider, "")

 public:
  Ref<SceneObject> target;
  Vec3 worldOffset{0, 2, 0};
  Vec2 screenOffset{};  // reference units

  // Places the slider now; false when it is not on screen this frame.
  bool UpdatePosition();

  void Draw(DrawList2D& list) override;
  void OnLateFrame() override { UpdatePosition(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  WorldPointMemo placed_;
};

}  // namespace engine
