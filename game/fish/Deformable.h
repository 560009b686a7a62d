#pragma once
// A mesh that dents where it is pressed and springs back: each vertex has a rest position,
// a current position and a velocity; a point force pushes nearby vertices away with a
// strength that falls off with distance, and a damped spring pulls every vertex home. The
// simulation advances only when the owner calls Execute.
//
// Normals are the one costly part of a step, and only the renderer reads them, so Execute
// marks them stale and they are recomputed once, in the late frame, however many steps ran.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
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
  // loop; UpdateVertex is the same step for one vertex, for subclasses that replace it
  // (they override UpdateVertices to call it per vertex).
  virtual void UpdateVertices();
  virtual void UpdateVertex(int i);
  virtual void UpdateMesh();
  virtual void UpdateCollider();

  // The loops to run: the best the processor runs unless told otherwise.
  void UseKernels(const VertexKernels& kernels);

  // Recomputes the mesh's normals if a step has changed the shape since they were made.
  void RefreshNormals();
  bool normalsStale() const { return normalsStale_; }

  engine::Mesh* deformingMesh() const { return deformingMesh_.Get(); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  engine::Vec3 originalVertex(int i) const { return vertices_.Rest(static_cast<size_t>(i)); }
  engine::Vec3 displacedVertex(int i) const { return vertices_.Displaced(static_cast<size_t>(i)); }
  engine::Vec3 vertexVelocity(int i) const { return vertices_.Velocity(static_cast<size_t>(i)); }
  void SetDisplacedVertex(int i, engine::Vec3 p) { vertices_.SetDisplaced(static_cast<size_t>(i), p); }
  void SetVertexVelocity(int i, engine::Vec3 v) { vertices_.SetVelocity(static_cast<size_t>(i), v); }

  void OnCreated() override { Initialize(); }
  void OnLateFrame() override { RefreshNormals(); }
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float DeltaTime() const;
  engine::Ref<engine::Mesh> deformingMesh_;
  engine::Ref<engine::MeshCollider> meshCollider_;
  std::shared_ptr<engine::Mesh> colliderMesh_;  // the shape last handed to the collider
  SpringMesh vertices_;
  MeshNormals normals_;
  bool normalsStale_ = false;
};
