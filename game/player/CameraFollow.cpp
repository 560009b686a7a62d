/*
 * Puts the camera straight on its goal in the first frame, then closes part of the remaining gap
 * in each late frame.
 */
#include "game/player/CameraFollow.h"

#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

void CameraFollow::OnFirstFrame() {
  if (target) transform().SetPosition(target->transform().position() + offset);
}

void CameraFollow::OnLateFrame() {
  if (!target) return;
  engine::Vec3 goal = target->transform().position() + offset;
  // Toward a still goal the catch-up doesn't depend on frame rate: at sharpness 6, one 0.1 s frame
  // covers 1 - e^-0.6, about 45%, as do two of 0.05 s.
  float t = sharpness <= 0 ? 1.0f : 1.0f - std::exp(-sharpness * engine::TimeOf(engine()).deltaTime());
  transform().SetPosition(engine::Vec3::LerpUnclamped(transform().position(), goal, t));
}

void CameraFollow::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("target", target);
  v.Field("offset", offset);
  v.Field("sharpness", sharpness);
}
