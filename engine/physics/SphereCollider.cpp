/*
 * Describes the sphere by its unscaled local centre and radius; BulletScene passes the transform's
 * scale separately when it builds the shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

ColliderGeometry SphereCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Sphere;
  g.center = center_;
  g.radius = radius_;
  return g;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("center", center_);
  v.Field("radius", radius_);
}

}  // namespace engine
