/*
 * Connects the spring simulation to the rendered mesh and, when asked, to the collider. Initialize
 * loads the rest shape and installs a callback through which the mesh requests its normals.
 * Execute then steps the vertices, publishes them and updates the collider, in that order, since
 * each stage reads what the one before it wrote. Forces change only velocities, so a press shows
 * at the following Execute.
 */
#include "game/fish/Deformable.h"

#include <utility>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshFilter.h"
#include "game/fish/FishMesh.h"

using engine::Vec3;

namespace {

// The collider's copy of the mesh's triangles, which then follows the vertices alone.
std::shared_ptr<engine::TriangleMesh> ColliderTriangles(const engine::Mesh& mesh) {
  auto triangles = std::make_shared<engine::TriangleMesh>();
  triangles->vertices = mesh.vertices;
  triangles->indices.assign(mesh.indices.begin(), mesh.indices.end());
  return triangles;
}

}  // namespace

void Deformable::Initialize() {
  if (uniformScale == 0) {
    // The step divides by the scale; a zero would turn every vertex into NaN.
    engine::LogOf(engine()).Warning("Deformable uniformScale is 0; using 1", &gameObject());
    uniformScale = 1;
  }
  meshCollider_ = GetComponent<engine::MeshCollider>();
  auto* filter = GetComponent<engine::MeshFilter>();
  auto* asset = filter ? dynamic_cast<FishMesh*>(filter->sharedMesh()) : nullptr;  // before the copy
  engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
  deformingMesh_ = mesh;
  if (!mesh) {
    engine::LogOf(engine()).Warning("Deformable has no mesh to deform", &gameObject());
    // Leaves zero vertices, so later steps have nothing to move.
    vertices_.Reset(std::span<const Vec3>{});
    return;
  }
  shape_ = asset ? asset->deformShape() : nullptr;
  // The asset's shared shape fits only if its vertex count matches this mesh; otherwise this
  // component builds its own.
  if (!shape_ || shape_->rest->count != mesh->vertices.size()) shape_ = DeformShape::Of(*mesh);
  vertices_.Reset(shape_->rest);
  normals_.Use(shape_->normals);
  // RefreshNormals gives up when the sizes differ, so the array gets its full length before the
  // callback is installed.
  if (mesh->normals().size() != mesh->vertices.size()) mesh->EditNormals().assign(mesh->vertices.size(), Vec3{});
  // The callback captures this, which is why the destructor has to remove it from a mesh that
  // lives on.
  mesh->SetNormalsSource([this] { RefreshNormals(); });
  if (updateCollider) colliderMesh_ = ColliderTriangles(*mesh);
}

Deformable::~Deformable() {
  // The mesh may outlive this component: it keeps the normals of its last shape.
  if (engine::Mesh* mesh = deformingMesh_.Get()) {
    // Reading the normals while the callback is still installed makes any stale ones now. Clearing
    // it first would leave nothing to compute them from the vertices.
    mesh->normals();
    mesh->SetNormalsSource({});
  }
}

float Deformable::DeltaTime() const { return engine::TimeOf(engine()).deltaTime(); }

void Deformable::Execute() {
  UpdateVertices();
  UpdateMesh();
  UpdateCollider();
}

engine::Mesh* Deformable::Target() const {
  engine::Mesh* mesh = deformingMesh_.Get();
  return mesh && mesh->vertices.size() == vertices_.size() ? mesh : nullptr;
}

void Deformable::UpdateVertices() {
  engine::Mesh* mesh = Target();
  // Without a mesh of matching size the springs still advance, but nothing is written out.
  if (!mesh) {
    vertices_.Step(springForce, damping, uniformScale, DeltaTime());
    return;
  }
  Vec3 lo, hi;
  vertices_.Step(springForce, damping, uniformScale, DeltaTime(), mesh->vertices, lo, hi);
  mesh->MarkChanged();
  mesh->SetBounds(engine::Bounds::FromMinMax(lo, hi));
  // Tells UpdateMesh that positions and bounds are already in place, which saves a second copy.
  meshWritten_ = true;
}

void Deformable::UpdateVertex(int i) {
  vertices_.StepVertex(static_cast<size_t>(i), springForce, damping, uniformScale, DeltaTime());
}

void Deformable::UpdateMesh() {
  engine::Mesh* mesh = Target();
  // Clears the flag even when there is no target, so one step's write cannot be taken for the next
  // one's.
  const bool written = std::exchange(meshWritten_, false);
  if (!mesh) return;
  // Reached when an override stepped the vertices one by one, or when SetDisplacedVertex changed
  // one after the step.
  if (!written) {
    Vec3 lo, hi;
    vertices_.CopyDisplacedTo(mesh->vertices, lo, hi);
    mesh->MarkChanged();
    mesh->SetBounds(engine::Bounds::FromMinMax(lo, hi));
  }
  mesh->MarkNormalsStale();
}

void Deformable::UpdateCollider() {
  engine::MeshCollider* collider = meshCollider_.Get();
  engine::Mesh* mesh = deformingMesh_.Get();
  if (!updateCollider || !collider || !mesh) return;
  // Covers updateCollider being switched on after Initialize, which builds the copy only if the
  // flag was already set.
  if (!colliderMesh_) colliderMesh_ = ColliderTriangles(*mesh);
  colliderMesh_->vertices = mesh->vertices;  // same length: no allocation
  collider->SetMesh(colliderMesh_);
}

bool Deformable::normalsStale() const {
  const engine::Mesh* mesh = deformingMesh_.Get();
  return mesh && mesh->normalsStale();
}

// The normals belong to the version the step marked, so making them marks no change.
void Deformable::RefreshNormals() {
  engine::Mesh* mesh = deformingMesh_.Get();
  if (!mesh || !mesh->normalsStale()) return;
  std::vector<Vec3>& normals = mesh->EditNormals();
  if (normals.size() != vertices_.size()) return;
  // A press waiting for the next step reads the positions the normals read: it goes along.
  normals_.Compute(vertices_.displacedX(), vertices_.displacedY(), vertices_.displacedZ(), normals,
                   vertices_.TakeLastPress());
}

void Deformable::AddDeformingForce(Vec3 point, float force) {
  // The offset is added in world space, before the conversion, so it does not turn with the
  // object.
  Vec3 local = transform().InverseTransformPoint(point + forceOffset);
  // forceMultiplier starts at 0, so a press passes on zero force until the field is set.
  vertices_.AddForce(local, forceMultiplier * force, uniformScale, DeltaTime());
}

void Deformable::UseKernels(const VertexKernels& kernels) {
  vertices_.UseKernels(kernels);
  // Both halves get the same kernels, so the spring step and the normals switch together.
  normals_.UseKernels(kernels);
}

void Deformable::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("springForce", springForce);
  v.Field("damping", damping);
  v.Field("updateCollider", updateCollider);
  v.Field("uniformScale", uniformScale);
  v.Field("forceMultiplier", forceMultiplier);
  v.Field("forceOffset", forceOffset);
}
