/*
 * Describes the capsule to the physics world and its fields to visitors.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

ColliderGeometry CapsuleCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Capsule;
  g.center = center_;
  g.radius = radius_;
  g.height = height_;
  // The stored value is not changed: 5 or -1 is still visited as such but builds a y capsule.
  g.direction = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  return g;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("center", center_);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("direction", direction_);
}

}  // namespace engine
