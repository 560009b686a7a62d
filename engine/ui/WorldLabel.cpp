#include "engine/ui/WorldLabel.h"

#include "engine/ui/WorldPoint.h"

namespace engine {

bool WorldLabel::UpdatePosition() {
  onScreen_ = PlaceOverWorldPoint(*this, target.Get(), worldOffset, screenOffset, &placed_);
  return onScreen_;
}

void WorldLabel::OnLateFrame() { UpdatePosition(); }

void WorldLabel::Draw(DrawList2D& list) {
  // The camera may have moved after this label's late frame.
  if (UpdatePosition()) Text::Draw(list);
}

void WorldLabel::VisitFields(FieldVisitor& v) {
  Text::VisitFields(v);
  v.Field("target", target);
  v.Field("worldOffset", worldOffset);
  v.Field("screenOffset", screenOffset);
}

}  // namespace engine
