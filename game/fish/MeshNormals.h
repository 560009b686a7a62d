#pragma once
// Smooth, area-weighted vertex normals of a triangle mesh whose positions are stored as
// separate x, y and z arrays, with vector loops over contiguous memory.
//
// Build studies the index list once. Consecutive triangles whose three indices each grow
// by one form a run (a row of a grid mesh). Runs whose corners lie at the same offsets
// (b - a, c - a) form a family; a family keeps each face normal in a slot named after the
// triangle's first corner, so the sum at vertex v is F[v] + F[v - (b - a)] + F[v - (c - a)]:
// three shifted, contiguous reads instead of a scatter per triangle. The remaining
// triangles are summed one by one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "game/fish/VertexKernels.h"

class MeshNormals {
 public:
  // `vertexCount` vertices; triangles with an index outside it are ignored.
  void Build(std::span<const uint32_t> indices, size_t vertexCount);
  // Position arrays must be readable up to vertexCount + 7 entries (SpringMesh pads them so).
  // Writes vertexCount normals into `out`; allocates nothing.
  void Compute(const float* x, const float* y, const float* z, std::span<engine::Vec3> out);

  // The loops to run: the best the processor runs unless told otherwise.
  void UseKernels(const VertexKernels& kernels) { kernels_ = &kernels; }

  size_t familyCount() const { return families_.size(); }
  size_t looseTriangleCount() const { return loose_.size() / 3; }

 private:
  struct Run {
    uint32_t a;      // first corner of the run's first triangle
    uint32_t count;  // triangles in the run
  };
  struct Family {
    int32_t toB = 0, toC = 0;  // corner offsets shared by its runs
    std::vector<Run> runs;     // by increasing first corner
    std::vector<float> x, y, z;  // face normal slots, `margin_` entries before vertex 0
  };
  void Classify(std::span<const uint32_t> indices);
  void FamilyFaces(Family& f, const float* x, const float* y, const float* z);
  void SumFamilies();
  void AddLoose(const float* x, const float* y, const float* z);
  void Normalize(std::span<engine::Vec3> out);

  const VertexKernels* kernels_ = &VertexKernels::Active();
  size_t vertexCount_ = 0;
  size_t padded_ = 0;  // length of the sums, a multiple of 8 past every run's end
  size_t margin_ = 0;  // slots before vertex 0 and after the last sum
  std::vector<Family> families_;
  std::vector<uint32_t> loose_;
  std::vector<float> sumX_, sumY_, sumZ_;
};
