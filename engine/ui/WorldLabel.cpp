#include "engine/ui/WorldLabel.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

bool WorldLabel::UpdatePosition() {
  onScreen_ = false;
  SceneObject* t = target.Get();
  Camera* cam = Camera::FindMain(engine());
  if (!t || !cam) return false;
  const Vec3 p = cam->WorldToScreenPoint(t->transform().position() + worldOffset);
  if (p.z <= cam->nearClipPlane) return false;
  SetScreenPosition(Vec2{p.x, p.y} + screenOffset * scaleFactor());
  onScreen_ = true;
  return true;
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
