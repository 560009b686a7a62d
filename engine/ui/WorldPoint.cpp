#include "engine/ui/WorldPoint.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIElement.h"

namespace engine {

bool PlaceOverWorldPoint(UIElement& element, const SceneObject* target, Vec3 worldOffset, Vec2 screenOffset) {
  Camera* cam = Camera::FindMain(element.engine());
  if (!target || !cam) return false;
  const Vec3 p = cam->WorldToScreenPoint(target->transform().position() + worldOffset);
  if (p.z <= cam->nearClipPlane) return false;
  element.SetScreenPosition(Vec2{p.x, p.y} + screenOffset * element.scaleFactor());
  return true;
}

}  // namespace engine
