#include "game/fish/Deformable.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshFilter.h"

using engine::Vec3;

void Deformable::Initialize() {
  if (uniformScale == 0) {
    // The step divides by the scale; a zero would turn every vertex into NaN.
    engine().log().Warning("Deformable uniformScale is 0; using 1", &gameObject());
    uniformScale = 1;
  }
  meshCollider_ = GetComponent<engine::MeshCollider>();
  auto* filter = GetComponent<engine::MeshFilter>();
  engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
  deformingMesh_ = mesh;
  if (!mesh) {
    engine().log().Warning("Deformable has no mesh to deform", &gameObject());
    vertices_.Reset({});
    return;
  }
  vertices_.Reset(mesh->vertices);
  normals_.Build(mesh->indices, mesh->vertices.size());
  if (mesh->normals.size() != mesh->vertices.size()) mesh->normals.assign(mesh->vertices.size(), Vec3{});
  if (updateCollider) colliderMesh_ = mesh->Clone();
}

float Deformable::DeltaTime() const { return engine().time().deltaTime(); }

void Deformable::Execute() {
  UpdateVertices();
  UpdateMesh();
  UpdateCollider();
}

void Deformable::UpdateVertices() { vertices_.Step(springForce, damping, uniformScale, DeltaTime()); }

void Deformable::UpdateVertex(int i) {
  vertices_.StepVertex(static_cast<size_t>(i), springForce, damping, uniformScale, DeltaTime());
}

void Deformable::UpdateMesh() {
  engine::Mesh* mesh = deformingMesh_.Get();
  if (!mesh || mesh->vertices.size() != vertices_.size()) return;
  Vec3 lo, hi;
  vertices_.CopyDisplacedTo(mesh->vertices, lo, hi);
  mesh->MarkChanged();
  mesh->SetBounds(engine::Bounds::FromMinMax(lo, hi));
  normalsStale_ = true;
}

void Deformable::UpdateCollider() {
  engine::MeshCollider* collider = meshCollider_.Get();
  engine::Mesh* mesh = deformingMesh_.Get();
  if (!updateCollider || !collider || !mesh) return;
  if (!colliderMesh_) colliderMesh_ = mesh->Clone();
  colliderMesh_->vertices = mesh->vertices;  // same length: no allocation
  collider->SetMesh(colliderMesh_);
}

void Deformable::RefreshNormals() {
  engine::Mesh* mesh = deformingMesh_.Get();
  if (!normalsStale_ || !mesh) return;
  normalsStale_ = false;
  if (mesh->normals.size() != vertices_.size()) return;
  normals_.Compute(vertices_.displacedX(), vertices_.displacedY(), vertices_.displacedZ(), mesh->normals);
  mesh->MarkShadingChanged();
}

void Deformable::AddDeformingForce(Vec3 point, float force) {
  Vec3 local = transform().InverseTransformPoint(point + forceOffset);
  vertices_.AddForce(local, forceMultiplier * force, uniformScale, DeltaTime());
}

void Deformable::UseKernels(const VertexKernels& kernels) {
  vertices_.UseKernels(kernels);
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
