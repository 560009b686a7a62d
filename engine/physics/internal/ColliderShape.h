#pragma once
// The Bullet shape of one collider, built from its geometry and its object's scale.
// Mesh shapes keep their own copy of the vertices and indices (Bullet reads them in place)
// and can be refitted when only the vertices moved.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

class ColliderShape {
 public:
  ColliderShape();
  ~ColliderShape();
  ColliderShape(const ColliderShape&) = delete;
  ColliderShape& operator=(const ColliderShape&) = delete;

  // Replaces the shape. Bad input (a mesh with indices out of range, non-finite vertices)
  // gives an empty shape and a message in `problem`.
  void Build(const ColliderGeometry& g, Vec3 scale, std::string& problem);
  // Moves the vertices of the current mesh shape in place, or sets a sphere's new radius.
  // Refuses (false) when the geometry is not the same mesh topology at the same scale or a
  // sphere again; then Build is needed.
  bool Refit(const ColliderGeometry& g, Vec3 scale);

  // The unit normal of a mesh triangle in the shape's local space (false when there is none).
  bool FaceNormal(int triangle, Vec3& normal) const;

  btCollisionShape* get() const { return shape_ ? shape_.get() : empty_.get(); }
  Vec3 center() const { return center_; }  // local, unscaled
  Vec3 scale() const { return scale_; }
  bool isConvex() const { return shape_ && shape_->isConvex(); }
  bool isEmpty() const { return !shape_; }

 private:
  bool BuildMesh(const TriangleMesh& mesh, Vec3 scale, std::string& problem);
  bool RefitSphere(const ColliderGeometry& g, Vec3 scale);
  void CopyVertices(const TriangleMesh& mesh, Vec3 scale);
  // Copies like CopyVertices and grows [lo, hi] by the old and new place of every vertex
  // that moved. Returns false when none moved.
  bool CopyChangedVertices(const TriangleMesh& mesh, Vec3 scale, btVector3& lo, btVector3& hi);
  bool InsideQuantization(const btVector3& lo, const btVector3& hi) const;
  bool SameTopology(const TriangleMesh& mesh) const;

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btEmptyShape> empty_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  std::vector<btScalar> vertices_;
  std::vector<int> indices_;
  ColliderGeometry::Kind kind_ = ColliderGeometry::Kind::Box;
  Vec3 center_{};
  Vec3 scale_{1, 1, 1};
  // The box the mesh tree's node bounds are quantized in; a partial refit must stay inside.
  btVector3 quantLo_{0, 0, 0}, quantHi_{0, 0, 0};
};

}  // namespace engine
