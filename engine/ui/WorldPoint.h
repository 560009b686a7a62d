#pragma once
// Places a UI element on screen over a point in the world (a target object's position plus
// an offset), through the main camera. False, leaving the element where it was, when there
// is no target or camera or the point lies behind the camera.
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

class UIElement;

bool PlaceOverWorldPoint(UIElement& element, const SceneObject* target, Vec3 worldOffset, Vec2 screenOffset);

}  // namespace engine
