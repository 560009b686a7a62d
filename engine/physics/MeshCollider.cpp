/*
 * Swaps in the shared mesh and has a registered collider rebuilt; an unregistered one just keeps
 * it.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ColliderGeometry MeshCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Mesh;
  g.mesh = mesh_;
  return g;
}

}  // namespace engine
