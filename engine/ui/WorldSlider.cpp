#include "engine/ui/WorldSlider.h"

#include "engine/ui/WorldPoint.h"

namespace engine {

bool WorldSlider::UpdatePosition() {
  return PlaceOverWorldPoint(*this, target.Get(), worldOffset, screenOffset, &placed_);
}

void WorldSlider::Draw(DrawList2D& list) {
  // The camera may have moved after this slider's late frame.
  if (UpdatePosition()) Slider::Draw(list);
}

void WorldSlider::VisitFields(FieldVisitor& v) {
  Slider::VisitFields(v);
  v.Field("target", target);
  v.Field("worldOffset", worldOffset);
  v.Field("screenOffset", screenOffset);
}

}  // namespace engine
