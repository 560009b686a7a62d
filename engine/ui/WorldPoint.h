#pragma once
// Places a UI element on screen over a point in the world (a target object's position plus
// an offset), through the main camera. False, leaving the element where it was, when there
// is no target or camera or the point lies behind the camera. While any of the element
// would show, it is kept whole inside the clear area (the safe area less the bands of the
// active screen reserves), so no label sits under a bar or past an edge; an element that
// would lie wholly off the screen is left there.
#include <cstdint>

#include "engine/core/Input.h"
#include "engine/math/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Camera;
class UIElement;

// What the last placement of an element depended on. Placing again is skipped, with the
// same answer, when it could not change anything: the same point, the same camera pose and
// lens and screen, and the element still where that placement left it, which had not moved
// it at all (so a repeat would write the very same values).
struct WorldPointMemo {
  bool onScreen = false;
  bool settled = false;  // a placement was made, and it left the element's local position as it was
  const Camera* camera = nullptr;
  Vec3 anchor{}, cameraPosition{};
  Quat cameraRotation{};
  float fieldOfView = 0, nearClipPlane = 0, scale = 0;
  Vec2 screenOffset{};
  Vec2i screen{};
  ScreenRect clear{};
  Vec2 elementSize{};
  uint64_t elementVersion = 0;  // the element's world version after the placement
};

bool PlaceOverWorldPoint(UIElement& element, const SceneObject* target, Vec3 worldOffset, Vec2 screenOffset,
                         WorldPointMemo* memo = nullptr);

}  // namespace engine
