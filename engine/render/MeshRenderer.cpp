#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshRenderer::drawnMesh() const {
  MeshFilter* filter = filter_.Get();
  if (!filter) {
    filter = GetComponent<MeshFilter>();
    filter_ = Ref<MeshFilter>(filter);
  }
  return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  Mesh* mesh = drawnMesh();
  if (!mesh) return {};
  // Meshes edited in place (dents) keep their box in step with their vertices.
  if (mesh != boundsMesh_ || mesh->version() != boundsVersion_) {
    mesh->RecalculateBounds();
    boundsMesh_ = mesh;
    boundsVersion_ = mesh->version();
  }
  return mesh->bounds();
}

}  // namespace engine
