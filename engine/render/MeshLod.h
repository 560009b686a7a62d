#pragma once
// Coarser triangle lists for drawing a dense mesh that is small on screen. A level indexes
// the mesh's own vertices (a subset of them), so whatever moves the vertices (a dent) shows
// at every level, and the GPU keeps one copy of the vertices.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct MeshLod {
  // Meshes with fewer triangles are always drawn whole.
  static constexpr size_t kMinTriangles = 500;
  // Grid cells along the longest side of the box, finest first.
  static constexpr int kLevels = 3;
  static constexpr int kCells[kLevels] = {32, 12, 4};
  // A level is drawn while one of its cells covers at most this many pixels on screen.
  static constexpr float kPixelsPerCell = 2.5f;

  // Vertex clustering: the vertices are binned into a grid of `cells` cells along the
  // longest side of their box (cubic cells); each cell is represented by its vertex nearest
  // the mean of the cell's vertices, each triangle's corners move to their representatives,
  // and triangles that collapse, fold over or repeat are dropped. The winding is kept. Indices past
  // the vertices are left out. Empty for meshes of more than 2^21 vertices.
  static std::vector<uint32_t> Simplify(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices,
                                        int cells);

  // The level to draw for a mesh whose box spans `screenPixels` on screen: 0 for the whole
  // mesh, 1 to kLevels for the coarser ones.
  static int Choose(float screenPixels);
};

}  // namespace engine
