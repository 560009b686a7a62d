#pragma once
// Draws the mesh of the MeshFilter on the same object with its first material; vertex
// colours are multiplied by the material's "_Color".
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
  RR_TYPE(MeshRenderer, "")

 public:
  // The mesh to draw: the filter's own copy when it has one, else the shared mesh.
  Mesh* drawnMesh() const;
  Bounds localBounds() const override;
  Mesh* boundsMesh() const override { return drawnMesh(); }

 private:
  mutable Ref<MeshFilter> filter_;  // looked up once, again if it goes
};

}  // namespace engine
