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
  // A mesh edited in place keeps its box in step with its vertices: the editor sets it in
  // the pass that writes them (dents), or it is computed here once per change.
  if (!mesh->boundsCurrent()) mesh->RecalculateBounds();
  return mesh->bounds();
}

}  // namespace engine
