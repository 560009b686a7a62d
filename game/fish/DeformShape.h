#pragma once
// What a deformable needs of its mesh that never changes as it dents: the rest positions and
// what the triangles say about the normals. Fish made from one mesh asset share one
// (FishMesh keeps it); each fish keeps only what moves.
#include <memory>

#include "engine/render/Mesh.h"
#include "game/fish/MeshNormals.h"
#include "game/fish/SpringMesh.h"

struct DeformShape {
  std::shared_ptr<const SpringMesh::Rest> rest;
  std::shared_ptr<const MeshNormals::Topology> normals;

  static std::shared_ptr<const DeformShape> Of(const engine::Mesh& mesh) {
    auto shape = std::make_shared<DeformShape>();
    shape->rest = SpringMesh::MakeRest(mesh.vertices);
    shape->normals = MeshNormals::Study(mesh.indices, mesh.vertices.size());
    return shape;
  }
};
