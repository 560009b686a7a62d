/*
 * Projects a world point through the main camera and moves a UI element there, redoing the work
 * only when something it depends on has changed. Each call with a target and camera gathers fresh
 * inputs and compares them with the caller's memo. On a match the stored answer is returned;
 * otherwise the point is projected, the element is moved and the memo is rewritten.
 */
#include "engine/ui/WorldPoint.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/math/SameBits.h"
#include "engine/ui/ScreenReserve.h"
#include "engine/ui/UIElement.h"

namespace engine {
namespace {

// The inputs of a placement; the answer and the element's state are set after it.
WorldPointMemo InputsOf(const UIElement& element, const Camera& cam, Vec3 anchor, Vec2 screenOffset) {
  WorldPointMemo m;
  m.camera = &cam;
  m.anchor = anchor;
  m.cameraPosition = cam.transform().position();
  m.cameraRotation = cam.transform().rotation();
  m.fieldOfView = cam.viewFieldOfView();
  m.nearClipPlane = cam.nearClipPlane;
  m.screen = cam.pixelSize();
  m.screenOffset = screenOffset;
  // Without an offset the scale cannot change the result.
  m.scale = (screenOffset.x == 0 && screenOffset.y == 0) ? 1.0f : element.scaleFactor();
  m.clear = ScreenReserve::ClearArea(element.engine());
  m.elementSize = element.screenSize();
  return m;
}

// An input added to the memo must be filled in InputsOf and compared here too, or a stale
// placement would be kept.
bool SameInputs(const WorldPointMemo& a, const WorldPointMemo& b) {
  return a.camera == b.camera && SameBits(a.anchor, b.anchor) && SameBits(a.cameraPosition, b.cameraPosition) &&
         SameBits(a.cameraRotation, b.cameraRotation) && SameBits(a.fieldOfView, b.fieldOfView) &&
         SameBits(a.nearClipPlane, b.nearClipPlane) && a.screen.x == b.screen.x && a.screen.y == b.screen.y &&
         SameBits(a.screenOffset, b.screenOffset) && SameBits(a.scale, b.scale) && SameBits(a.clear.min, b.clear.min) &&
         SameBits(a.clear.size, b.clear.size) && SameBits(a.elementSize, b.elementSize);
}

// One axis: the centre that keeps [c - half, c + half] inside [lo, lo + size], or the
// middle of a range too short for it.
float KeepInside(float c, float half, float lo, float size) {
  // With lo 100 and size 80, a half of 50 gives 140. This return also keeps the clamp's lower
  // bound below its upper one.
  if (2 * half >= size) return lo + size * 0.5f;
  return std::clamp(c, lo + half, lo + size - half);
}

}  // namespace

bool PlaceOverWorldPoint(UIElement& element, const SceneObject* target, Vec3 worldOffset, Vec2 screenOffset,
                         WorldPointMemo* memo) {
  Camera* cam = Camera::FindMain(element.engine());
  if (!target || !cam) {
    // Forces a full placement once a target and camera are back.
    if (memo) memo->settled = false;
    return false;
  }
  const Vec3 anchor = target->transform().position() + worldOffset;
  Transform& t = element.transform();
  WorldPointMemo now = InputsOf(element, *cam, anchor, screenOffset);
  if (memo && memo->settled && memo->elementVersion == t.worldVersion() && SameInputs(*memo, now))
    return memo->onScreen;
  const Vec3 p = cam->WorldToScreenPoint(anchor);
  now.onScreen = !(p.z <= cam->nearClipPlane);
  now.settled = true;
  if (now.onScreen) {
    const Vec3 before = t.localPosition();
    Vec2 at = Vec2{p.x, p.y} + screenOffset * now.scale;
    const Vec2 half = now.elementSize * 0.5f;
    // At x = -40 with half 50 the right edge is at 10, so the element is pulled inside; at -60 it
    // ends at -10 and stays out.
    const bool showing = at.x + half.x > 0 && at.y + half.y > 0 && at.x - half.x < float(now.screen.x) &&
                         at.y - half.y < float(now.screen.y);
    if (showing) {
      at = {KeepInside(at.x, half.x, now.clear.min.x, now.clear.size.x),
            KeepInside(at.y, half.y, now.clear.min.y, now.clear.size.y)};
    }
    element.SetScreenPosition(at);
    // A placement that moved the element is not settled, so the next call places it again.
    now.settled = SameBits(before, t.localPosition());
  }
  // Read after the move, so that only later changes to the transform make the versions differ.
  now.elementVersion = t.worldVersion();
  if (memo) *memo = now;
  return now.onScreen;
}

}  // namespace engine
