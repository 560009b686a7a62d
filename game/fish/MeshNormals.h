#pragma once
// Smooth, area-weighted vertex normals of a triangle mesh whose positions are stored as
// separate x, y and z arrays, in one walk over the vertices with vector loops.
//
// Study looks at the index list once. Every triangle is turned (keeping its winding) so that
// its lowest index comes first. Consecutive triangles whose three indices each grow by one
// form a run (a row of a grid mesh); runs whose corners lie at the same offsets (b - a,
// c - a) form a family, which keeps each face normal in a slot named after the triangle's
// first corner, so the sum at vertex v is F[v] + F[v - (b - a)] + F[v - (c - a)]: three
// shifted, contiguous reads. Since both offsets are positive, a vertex needs no face of a
// later slot, and Compute walks the mesh tile by tile: a tile's face normals, then its
// normals, while its positions and faces are still in the first-level cache. The remaining
// (loose) triangles are summed per vertex before the walk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/fish/VertexKernels.h"

class MeshNormals {
 public:
  // What the index list says about the normals: the same for every mesh with these
  // triangles, so such meshes share one.
  struct Topology;

  // `vertexCount` vertices; triangles with an index outside it are ignored.
  static std::shared_ptr<const Topology> Study(std::span<const uint32_t> indices, size_t vertexCount);
  void Build(std::span<const uint32_t> indices, size_t vertexCount) { Use(Study(indices, vertexCount)); }
  // Takes a topology (shared or not) and allocates the working arrays for it.
  void Use(std::shared_ptr<const Topology> topology);

  // Position arrays must be readable up to vertexCount + 7 entries (SpringMesh pads them so).
  // Writes vertexCount normals into `out`; allocates nothing. A press given (SpringMesh's
  // TakeLastPress) is applied to the velocities of those vertices in the same walk.
  void Compute(const float* x, const float* y, const float* z, std::span<engine::Vec3> out,
               const TilePress& press = {});

  // The loops to run: the best the processor runs unless told otherwise.
  void UseKernels(const VertexKernels& kernels) { kernels_ = &kernels; }

  const std::shared_ptr<const Topology>& topology() const { return topology_; }
  size_t familyCount() const;
  size_t looseTriangleCount() const;

 private:
  void AddLoose(const float* x, const float* y, const float* z);
  void Walk(const float* x, const float* y, const float* z, std::span<engine::Vec3> out, const TilePress& press);

  const VertexKernels* kernels_ = &VertexKernels::Active();
  std::shared_ptr<const Topology> topology_;
  // Working arrays: per family and axis a window of face slots (the history a tile reaches
  // back into, then the tile); the loose triangles' faces; and per vertex the sum of its
  // loose faces, zero for the vertices that have none (only theirs are ever rewritten).
  std::vector<float> windows_;
  std::vector<float> loose_;  // x, y, z, 0 per loose triangle
  std::vector<float> extraX_, extraY_, extraZ_;
};

struct MeshNormals::Topology {
  struct Family {
    int32_t toB = 0, toC = 0;     // corner offsets shared by its triangles, both above 0
    size_t firstBlock = 0, endBlock = 0;
    std::vector<uint8_t> blockMask;  // per block of eight slots, which hold a face
  };
  size_t vertexCount = 0;
  size_t blocks = 0;   // blocks of eight that cover the vertices
  size_t history = 0;  // slots a vertex reaches back, rounded up to a block
  std::vector<Family> families;
  // The order the families' faces are made in: pairs that share a corner (second's b is
  // first's c) in one pass, a second of -1 for a family made alone.
  std::vector<std::pair<int, int>> passes;
  // Loose triangles by corner, in whole blocks: fans (a corner shared by all) and strips
  // (corners one after another) first, each padded by continuing it, so most blocks load
  // their corners without gathers (looseLoads, per block); the rest after them, padded with
  // triangles on vertex 0. Padding is never summed.
  std::vector<uint32_t> looseA, looseB, looseC;
  std::vector<uint8_t> looseLoads;
  size_t looseCount = 0;
  // Per vertex that has loose triangles, which ones (by slot in looseA..looseC):
  // looseTriangles[looseStart[k] ... looseStart[k + 1]) belong to looseVertices[k].
  std::vector<uint32_t> looseVertices, looseStart, looseTriangles;
  std::vector<uint8_t> looseBlocks;  // per block of vertices, 1 where one has loose triangles
};
