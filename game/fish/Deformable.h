#pragma once
// A mesh that dents where it is pressed and springs back: each vertex has a rest position,
// a current position and a velocity; a point force pushes nearby vertices away with a
// strength that falls off with distance, and a damped spring pulls every vertex home. The
// simulation advances only when the owner calls Execute.
//
// The spring step writes the new shape into the mesh, with its box, in the same pass.
// Normals are the one costly part of a step, and only what draws the mesh reads them, so
// Execute marks them stale and the mesh has them made when they are read (its GPU copy, a
// query): once however many steps ran, and never in a run that draws nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "game/fish/DeformShape.h"
#include "game/fish/IDeformable.h"
#include "game/fish/MeshNormals.h"
#include "game/fish/SpringMesh.h"

class Deformable : public engine::Component, public IDeformable {
  RR_TYPE(Deformable, "")

 public:
  float springForce = 20;
  float damping = 5;
  bool updateCollider = false;
  float uniformScale = 1;  // must not be 0
  float forceMultiplier = 0;
  engine::Vec3 forceOffset{};

  virtual void Initialize();
  // Advances every vertex one step of the current delta time and shows the new shape.
  void Execute();
  // Adds velocity around a world-space point; the shape moves at the next Execute.
  void AddDeformingForce(engine::Vec3 point, float force) override;

  // The steps of Execute. UpdateVertices runs the spring of every vertex in one vector
  // loop and writes the result into the mesh on the way; UpdateVertex is the same step for
  // one vertex, for subclasses that replace it (they override UpdateVertices to call it per
  // vertex, and UpdateMesh then copies the vertices over).
  virtual void UpdateVertices();
  virtual void UpdateVertex(int i);
  virtual void UpdateMesh();
  virtual void UpdateCollider();

  // The loops to run: the best the processor runs unless told otherwise.
  void UseKernels(const VertexKernels& kernels);

  // Recomputes the mesh's normals if a step has changed the shape since they were made
  // (what a read of the mesh's normals does).
  void RefreshNormals();
  bool normalsStale() const;

  engine::Mesh* deformingMesh() const { return deformingMesh_.Get(); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  engine::Vec3 originalVertex(int i) const { return vertices_.RestPosition(static_cast<size_t>(i)); }
  engine::Vec3 displacedVertex(int i) const { return vertices_.Displaced(static_cast<size_t>(i)); }
  engine::Vec3 vertexVelocity(int i) const { return vertices_.Velocity(static_cast<size_t>(i)); }
  void SetDisplacedVertex(int i, engine::Vec3 p) {
    vertices_.SetDisplaced(static_cast<size_t>(i), p);
    meshWritten_ = false;  // the mesh no longer shows it
  }
  void SetVertexVelocity(int i, engine::Vec3 v) { vertices_.SetVelocity(static_cast<size_t>(i), v); }

  void OnCreated() override { Initialize(); }
  void VisitFields(engine::FieldVisitor& v) override;
  ~Deformable() override;

  // The unchanging part of the shape, shared with every fish of the same mesh asset.
  const std::shared_ptr<const DeformShape>& shape() const { return shape_; }

 private:
  float DeltaTime() const;
  // The mesh to write the vertices into, when it has room for all of them.
  engine::Mesh* Target() const;
  engine::Ref<engine::Mesh> deformingMesh_;
  engine::Ref<engine::MeshCollider> meshCollider_;
  std::shared_ptr<engine::TriangleMesh> colliderMesh_;  // the shape last handed to the collider
  SpringMesh vertices_;
  MeshNormals normals_;
  std::shared_ptr<const DeformShape> shape_;
  bool meshWritten_ = false;  // UpdateVertices has put this step's shape into the mesh
};
