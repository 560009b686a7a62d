/*
 * Describes an upright cylinder to the physics world and to visitors; the geometry's direction
 * keeps its default, as there is no axis to choose.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

ColliderGeometry CylinderCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Cylinder;
  g.center = center_;
  g.radius = radius_;
  g.height = height_;
  return g;
}

void CylinderCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("center", center_);
  v.Field("radius", radius_);
  v.Field("height", height_);
}

}  // namespace engine
