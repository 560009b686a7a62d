/*
 * Builds the geometry from the style and caches the deform shape taken from it, comparing mesh
 * versions to tell when the cache is out of date.
 */
#include "game/fish/FishMesh.h"

void FishMesh::Rebuild() {
  auto built = FishMeshBuilder::Build(style);
  vertices = std::move(built->vertices);
  EditNormals() = std::move(built->EditNormals());
  colors = std::move(built->colors);
  indices = std::move(built->indices);
  RecalculateBounds();
  // Without this, deformShape could go on handing out the shape of the old geometry.
  MarkChanged();
}

std::shared_ptr<const DeformShape> FishMesh::deformShape() {
  if (!shape_ || shapeVersion_ != version()) {
    shape_ = DeformShape::Of(*this);
    shapeVersion_ = version();
  }
  return shape_;
}
