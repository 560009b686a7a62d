#include "game/fish/FishMesh.h"

void FishMesh::Rebuild() {
  auto built = FishMeshBuilder::Build(style);
  vertices = std::move(built->vertices);
  normals = std::move(built->normals);
  colors = std::move(built->colors);
  indices = std::move(built->indices);
  RecalculateBounds();
  MarkChanged();
}
