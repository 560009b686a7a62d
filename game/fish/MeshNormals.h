#pragma once
// Smooth, area-weighted vertex normals of a triangle mesh whose positions are stored as
// separate x, y and z arrays, in one pass over the vertices with vector loops and no face
// normals kept in between.
//
// The faces around a vertex v, (p - v) x (q - v) for its triangles (v, p, q), sum to the
// area vector of the ring of neighbours they make: the sum of a x b over the ring's edges
// a -> b (v drops out of a closed ring; an open one, at the rim of a mesh, closes through v).
// Study looks at the index list once and gives every vertex a ring of six corners (shorter
// rings repeat a corner, which adds a zero edge), so a normal costs two cross products of
// corner differences. In a grid the corners of neighbouring vertices lie at the same offsets,
// so blocks of sixteen vertices load each corner with one contiguous load; where a few lanes
// differ (a seam, a rim, a cap) they take their own source on top. Rings longer than six (a
// fan's hub) and vertices with several rings (non-manifold meshes) get extra rings, summed
// per vertex before the pass.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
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

  // Position arrays must be readable at [0, PaddedCount(vertexCount)) (SpringMesh pads them
  // so). Writes the first min(out.size(), vertexCount) normals; allocates nothing. A press
  // given (SpringMesh's TakeLastPress) is applied to the velocities of every vertex first.
  void Compute(const float* x, const float* y, const float* z, std::span<engine::Vec3> out,
               const WaitingPress& press = {});

  // The loops to run: the best the processor runs unless told otherwise.
  void UseKernels(const VertexKernels& kernels) { kernels_ = &kernels; }

  static size_t PaddedCount(size_t vertexCount);
  const std::shared_ptr<const Topology>& topology() const { return topology_; }

 private:
  const VertexKernels* kernels_ = &VertexKernels::Active();
  std::shared_ptr<const Topology> topology_;
  // Working arrays: the extra rings' sums, and per vertex the sum of its extra rings, zero
  // for the vertices that have none (only theirs are ever rewritten).
  std::vector<float> extraSums_;  // x, y, z, 0 per extra ring
  std::vector<float> extraX_, extraY_, extraZ_;
};

struct MeshNormals::Topology {
  size_t vertexCount = 0;
  std::vector<RingBlock> blocks;  // per sixteen vertices
  std::vector<RingPatch> patches;
  std::vector<int32_t> ring;  // corner k of vertex v at ring[k * padded + v]; v itself past the last
  size_t padded = 0;          // blocks * 16
  // Extra rings, in blocks of eight: corner k of ring j at extraRing[k * extraPadded + j], and
  // per block how each corner's indices run (CornerLoads). The last block repeats a ring.
  std::vector<int32_t> extraRing;
  std::vector<uint16_t> extraLoads;
  size_t extraCount = 0, extraPadded = 0;
  // Per vertex with extra rings, which ones: rings extraStart[k] ... extraStart[k + 1]
  // belong to extraVertices[k].
  std::vector<uint32_t> extraVertices, extraStart;

  RingPlan Plan() const { return {blocks.size(), blocks.data(), patches.data(), ring.data(), padded}; }
  size_t plainBlocks() const;
};
