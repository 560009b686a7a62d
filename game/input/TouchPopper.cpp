/*
 * Listens for presses of the raycast family while enabled and starts the pop on the object that
 * was hit.
 */
#include "game/input/TouchPopper.h"

#include "engine/physics/Collider.h"
#include "game/input/QTouchRaycast.h"
#include "game/presentation/ScaleBouncingTween.h"

namespace QuendoLibrary::QTouch::Example {

namespace {
using H = QTouchRaycastInfoCallBack::HandlerType;
using Raycast = QTouchBase<QTouchRaycastInfoCallBack>;
}  // namespace

void TouchPopper::OnEnabled() { Raycast::OnDown() += H::Bind<&TouchPopper::QTouchRaycast_OnDown>(this); }

void TouchPopper::OnDisabled() { Raycast::OnDown() -= H::Bind<&TouchPopper::QTouchRaycast_OnDown>(this); }

void TouchPopper::QTouchRaycast_OnDown(QTouchRaycastInfo& info) {
  engine::Collider* collider = info.RaycastHit.collider.Get();
  if (!collider) return;
  // The search goes up from the collider, so a collider on a child part can pop its parent.
  if (auto* pop = collider->GetComponentInParent<ScaleBouncingTween>()) pop->DOBouncy();
}

}  // namespace QuendoLibrary::QTouch::Example
