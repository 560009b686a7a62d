/*
 * Converts points between world, camera and screen space, with depth measured along the camera's
 * forward axis. Both directions scale by the same cached half-angle tangent, so a point survives
 * the round trip. On a screen narrower than fitAspect that tangent grows, which keeps the
 * horizontal view and shows more above and below.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/SameBits.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::FindMain(const Engine& engine) {
  // The first match in the engine's list wins if several cameras carry the tag.
  for (Camera* cam : engine.ComponentsOfType<Camera>())
    if (cam->isActiveAndEnabled() && cam->CompareTag(kMainCameraTag)) return cam;
  return nullptr;
}

Vec2i Camera::pixelSize() const {
  Vec2i s = engine().input().screenSize();
  // At least 1 in each direction, so that aspect and the screen conversions never divide by zero.
  return {s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1};
}

float Camera::aspect() const {
  Vec2i s = pixelSize();
  return float(s.x) / float(s.y);
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Labels ask for it once each per frame: kept while the camera's pose is the same.
  const uint64_t version = transform().worldVersion();
  if (version != viewVersion_) {
    // Built with scale one, so scaling the camera's object does not distort the view.
    view_ = Matrix4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
    viewVersion_ = version;
  }
  return view_;
}

Matrix4 Camera::projectionMatrix() const {
  return Matrix4::Perspective(viewFieldOfView(), aspect(), nearClipPlane, farClipPlane);
}

float Camera::viewFieldOfView() const {
  if (!(fitAspect > 0) || aspect() >= fitAspect) return fieldOfView;
  // With fieldOfView 60, fitAspect 0.5625 and an aspect of 0.45, the tangent grows by 1.25 from
  // 0.577 to 0.722, an angle of about 71.6 degrees.
  return 2.0f * std::atan(TanHalfFieldOfView()) / kDeg2Rad;
}

float Camera::TanHalfFieldOfView() const {
  // Labels ask for it once each per frame. Compared as bits; tan 0 is 0, where it starts.
  const float a = aspect();
  // Every input of the tangent needs its stored copy here, or a change to it would return the old
  // value.
  if (!SameBits(tanFor_, fieldOfView) || !SameBits(tanFitFor_, fitAspect) || !SameBits(tanAspectFor_, a)) {
    tan_ = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Same half-width at depth 1 as at fitAspect: tan_h = tan_v * aspect held fixed.
    if (fitAspect > 0 && a < fitAspect) tan_ *= fitAspect / a;
    tanFor_ = fieldOfView;
    tanFitFor_ = fitAspect;
    tanAspectFor_ = a;
  }
  return tan_;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vec2i size = pixelSize();
  const float t = TanHalfFieldOfView();
  // Points behind the camera project mirrored, as perspective division does.
  const float z = std::fabs(local.z) > 1e-20f ? local.z : 1e-20f;
  const float nx = local.x / (z * t * aspect());
  const float ny = local.y / (z * t);
  // The depth returned is the unclamped one: zero or less tells the caller that the point is not
  // in front.
  return {(nx + 1) * 0.5f * float(size.x), (ny + 1) * 0.5f * float(size.y), local.z};
}

Vec3 Camera::ScreenToCameraPoint(Vec3 screen) const {
  const Vec2i size = pixelSize();
  const float t = TanHalfFieldOfView();
  // On a 540 pixel wide screen, x = 405 gives nx = 0.5, halfway from the centre to the right edge.
  const float nx = screen.x / float(size.x) * 2 - 1;
  const float ny = screen.y / float(size.y) * 2 - 1;
  return {nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // A screen.z of 0 gives the camera's own position, whatever the pixel.
  return transform().position() + transform().rotation() * ScreenToCameraPoint(screen);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  // The ray starts on the near plane, not at the camera. nearClipPlane must be above zero, or the
  // two points coincide and leave no direction.
  const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  return {origin, (origin - transform().position()).Normalized()};
}

void Camera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("fitAspect", fitAspect);
  v.Field("skyTop", skyTop);
  v.Field("skyBottom", skyBottom);
}

void Camera::OnEnabled() {
  if (auto* s = RenderSystem::Of(engine())) s->Add(this);
}

void Camera::OnDisabled() {
  if (auto* s = RenderSystem::Of(engine())) s->Remove(this);
}

}  // namespace engine
