#pragma once
// A sphere of `radius` around `center`; scaled by the largest component of the scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  RR_TYPE(SphereCollider, "")

 public:
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }

  ColliderGeometry Geometry() const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
};

}  // namespace engine
