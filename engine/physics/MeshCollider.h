#pragma once
// A triangle mesh collider in the object's local space. The world copies the triangles'
// vertices when they are assigned: later edits show only after SetMesh is called again. Assigning a mesh whose triangles are unchanged (same vertex count and indices)
// refits the existing collider in place, which is much cheaper than a rebuild.
//
// A triangle mesh is hollow and cannot be simulated as a dynamic body: a dynamic
// Rigidbody whose shape is a mesh collider is treated as kinematic, with a warning.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

class MeshCollider final : public Collider {
  RR_TYPE(MeshCollider, "")

 public:
  const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return mesh_; }
  // Rebuilds (or refits) the collider from the triangles' current vertices. None clears it.
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

  ColliderGeometry Geometry() const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
