#pragma once
// A box of `size` around `center`, in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  RR_TYPE(BoxCollider, "")

 public:
  Vec3 center() const { return center_; }
  Vec3 size() const { return size_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  // Negative components count as their magnitude.
  void SetSize(Vec3 s) { size_ = s; ShapeChanged(); }

  ColliderGeometry Geometry() const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
