#pragma once
// A perspective camera looking along its object's forward axis (+z), with y up. Screen
// points are in pixels of the current screen: x to the right, y upwards, origin at the
// bottom-left corner; their z is the depth in world units in front of the camera.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"
#include "engine/render/Matrix4.h"

namespace engine {

class Engine;

class Camera : public Component {
  RR_TYPE(Camera, "")

 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 50.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 300.0f;
  // The narrowest screen shape (width / height) whose whole width stays in view: on a
  // narrower screen the vertical field of view opens up so the sides stay where they are
  // at this shape. 0 keeps the vertical field of view on every shape.
  float fitAspect = 0.0f;
  // The sky: a vertical gradient behind everything.
  Rgba skyTop{0.45f, 0.74f, 0.96f, 1};
  Rgba skyBottom{0.86f, 0.94f, 0.99f, 1};

  // The first enabled camera on an active object tagged "MainCamera", or none.
  static Camera* FindMain(const Engine& engine);

  Vec2i pixelSize() const;
  float aspect() const;
  // The vertical field of view the lens draws with on this screen (fieldOfView, opened up
  // on screens narrower than fitAspect), in degrees.
  float viewFieldOfView() const;
  // World to the camera's space (x right, y up, z forward), ignoring scale.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point `screen.z` units in front of the camera under the pixel (x, y).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // From the near plane through the pixel, direction normalised.
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3{screen.x, screen.y, 0}); }

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // The camera-space point at depth z under the pixel.
  Vec3 ScreenToCameraPoint(Vec3 screen) const;
  // tan(viewFieldOfView / 2), kept while the field of view, fitAspect and aspect are the same bits.
  float TanHalfFieldOfView() const;
  mutable Matrix4 view_;
  mutable uint64_t viewVersion_ = ~uint64_t{0};  // the world version view_ belongs to
  mutable float tanFor_ = 0, tan_ = 0;           // tan_ and the field of view it was made from
  mutable float tanFitFor_ = 0, tanAspectFor_ = 0;
};

}  // namespace engine
