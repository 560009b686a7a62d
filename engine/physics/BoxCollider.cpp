/*
 * Hands the box's local centre and size to the physics world exactly as stored, signs included,
 * and shows the same fields to visitors.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

ColliderGeometry BoxCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  g.center = center_;
  g.size = size_;
  return g;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("center", center_);
  v.Field("size", size_);
}

}  // namespace engine
