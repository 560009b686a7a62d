/*
 * Picks the mesh an object shows: the held one first, then the asset, then the built-in shape
 * named in the data. Setting a mesh replaces the first two, and asking for an own copy turns the
 * current choice into a held clone. These changes, loading and destruction are noted on the
 * object's change watch.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/PrimitiveMeshes.h"

namespace engine {

Mesh* MeshFilter::sharedMesh() const {
  if (held_) return held_.get();
  if (Mesh* m = asset_.Get()) return m;
  if (!primitive_.empty() && !primitiveBuilt_) {
    // Set whatever the lookup returns, so a name that matches no shape is looked up only once.
    primitiveBuilt_ = true;
    primitiveMesh_ = PrimitiveMeshes::Of(engine()).ByName(primitive_);
  }
  return primitiveMesh_.get();
}

MeshFilter::~MeshFilter() { NoteMeshChanged(); }

void MeshFilter::NoteMeshChanged() const {
  if (attached()) transform().changeWatch().Note();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  held_ = std::move(mesh);
  asset_.Reset();
  ownCopy_ = false;
  NoteMeshChanged();
}

void MeshFilter::SetSharedMesh(Mesh* asset) {
  held_.reset();
  asset_ = Ref<Mesh>(asset);
  ownCopy_ = false;
  NoteMeshChanged();
}

Mesh* MeshFilter::mesh() {
  if (!ownCopy_) {
    Mesh* source = sharedMesh();
    if (!source) return nullptr;
    // The source may be the mesh held now: copy it before letting it go.
    std::shared_ptr<Mesh> copy = source->Clone();
    copy->SetName(source->GetName() + " Instance");
    held_ = std::move(copy);
    asset_.Reset();
    ownCopy_ = true;
    NoteMeshChanged();
  }
  return held_.get();
}

void MeshFilter::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mesh", asset_);
  v.Field("primitive", primitive_);
  if (v.IsReading()) {
    // The name may have changed, so the next use looks the shape up again.
    primitiveBuilt_ = false;
    primitiveMesh_.reset();
    NoteMeshChanged();
  }
}

void MeshFilter::OnCreated() { NoteMeshChanged(); }

}  // namespace engine
