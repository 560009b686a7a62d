#pragma once
// An upright cylinder around `center`: `radius` across x and z (scaled by the larger of the
// two), `height` along y. It matches the "Cylinder" mesh primitive at radius 0.5, height 2.
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider final : public Collider {
  RR_TYPE(CylinderCollider, "")

 public:
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }

  ColliderGeometry Geometry() const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
  float height_ = 2;
};

}  // namespace engine
