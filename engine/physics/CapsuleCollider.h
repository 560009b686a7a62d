#pragma once
// A capsule along one local axis (`direction` 0 x, 1 y, 2 z): `height` end to end, caps
// included, so a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  RR_TYPE(CapsuleCollider, "")

 public:
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  // Values outside 0..2 count as 1 (y).
  void SetDirection(int d) { direction_ = d; ShapeChanged(); }

  ColliderGeometry Geometry() const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
