#pragma once
// The loops of a grinding step (spring with press and upload, normals) as a table of
// functions. There is a portable build of them, plain loops any compiler and target can
// take, and on x86-64 one written for AVX2, with a variant whose press, spring step and
// normal sums run sixteen lanes wide on processors with AVX-512; Active() picks, once, the
// best one the processor runs. All give bit-identical positions, velocities and bounds: the
// same IEEE operations in the same order, no fused multiply-add. Normals may differ in the
// last bits (the AVX2 loops fuse multiply-adds and refine a hardware estimate of the inverse
// length, and the AVX-512 ones start from a finer estimate than the AVX2 ones).
//
// Arrays of positions and velocities are split by axis and padded to blocks of eight
// (SpringMesh); loops that take `blocks` run over blocks * 8 entries, loops that take `n`
// over exactly n.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

// The velocity gain along d (a vertex's scaled offset from the force point) of one press:
// normalised(d) * (dt * force / (1 + |d|²)), the two divisions folded into one, and a 0/1
// factor instead of a branch for a vertex within 1e-5 of the point, which gets nothing.
// Every build of the press follows these operations in this order.
inline float PressGain(float dx, float dy, float dz, float gain) {
  float sq = dx * dx + dy * dy + dz * dz;
  float m = std::sqrt(sq);
  float has = static_cast<float>(m > 1e-5f);
  float safe = m + (1.0f - has);
  return gain / ((1.0f + sq) * safe) * has;
}

// One press waiting to be applied: a force at a point in the mesh's local space.
struct PendingPress {
  engine::Vec3 point;
  float gain;  // dt * force
  float uniformScale;
};

// The constants of one damped-spring step.
struct SpringStep {
  float uniformScale, springForce, dt;
  float keep;  // 1 - damping * dt
  float move;  // dt / uniformScale
};

// The vertex positions of one axis and where its results go: a slice of the spring arrays.
struct AxisArrays {
  const float* rest;
  float* pos;
  float* vel;
};

// The most families a mesh's normals are sorted into: each family costs a pass over its slots.
inline constexpr size_t kMaximumFamilies = 4;

// One family of the normals' face slots (see MeshNormals), as the tile loops see it: the
// face normals of slots in a window whose entry 0 is the tile's first vertex, and the
// corner offsets under which a vertex finds the faces it belongs to.
struct FamilyWindow {
  const float* x;
  const float* y;
  const float* z;
  int32_t toB, toC;
};

// One family's face slots to fill for a tile: the blocks of slots that hold faces of the
// family, a bit per slot saying which do, and where the tile's normals go.
struct FamilyFaces {
  int32_t toB, toC;
  size_t firstBlock, endBlock;  // blocks outside [firstBlock, endBlock) hold no faces
  const uint8_t* blockMask;     // indexed by block; bit k is slot block * 8 + k
  float* x;                     // entry 0 is the tile's first slot
  float* y;
  float* z;
};

// A press to apply to a tile's vertices on the way: their positions and velocities, the
// tile's first vertex at entry 0. No press when `press` is null.
struct TilePress {
  const PendingPress* press = nullptr;
  const float* x = nullptr;
  const float* y = nullptr;
  const float* z = nullptr;
  float* vx = nullptr;
  float* vy = nullptr;
  float* vz = nullptr;
};

// How the eight indices of one corner in a block of loose triangles run: all the same, one
// after another from the first, or neither (gathered). Two bits per corner, a in the lowest.
struct LooseLoads {
  static constexpr uint8_t kGather = 0, kConsecutive = 1, kSame = 2;
  static uint8_t Of(const uint32_t* index);  // the kind of eight indices
  static uint8_t Corner(uint8_t loads, int corner) { return (loads >> (2 * corner)) & 3; }
};

struct VertexKernels {
  static constexpr size_t kBlock = 8;
  // Vertices in one tile of the normals' walk (at most what tileNormals takes in one call):
  // a tile's positions, faces and normals stay in the first-level cache.
  static constexpr size_t kTile = 512;

  const char* name;

  // One damped-spring step of every vertex, after `press` when one is given:
  // v += press; v -= (pos - rest) * uniformScale * springForce * dt; v *= keep;
  // pos += v * move. With `out` the first n (n > 0) new positions are also written there
  // as vectors and their box is given, in the same pass as the step.
  void (*step)(size_t blocks, const AxisArrays axes[3], const PendingPress* press, const SpringStep& s,
               engine::Vec3* out, size_t n, engine::Vec3& lo, engine::Vec3& hi);
  // Pushes every vertex away from `p` with a gain of force / (1 + |d|²) along d, the
  // scaled offset from p; a vertex within 1e-5 of p gets nothing.
  void (*press)(size_t blocks, const float* __restrict px, const float* __restrict py, const float* __restrict pz,
                float* __restrict vx, float* __restrict vy, float* __restrict vz, const PendingPress& press);
  // Writes the first n (n > 0) entries as vectors and gives their box, in the same pass.
  void (*writeWithBounds)(const float* x, const float* y, const float* z, engine::Vec3* out, size_t n,
                          engine::Vec3& lo, engine::Vec3& hi);

  // Cross products (b - a) x (c - a) of the triangles of `blocks` blocks, given by their
  // corners a, b and c (indices of vertices). `loads` says per block how each corner's eight
  // indices run (LooseLoads), so that fans and strips load their corners without gathers.
  // They go to `faces` as four floats per triangle (x, y, z, 0), as the sums read them.
  void (*looseFaces)(size_t blocks, const uint32_t* a, const uint32_t* b, const uint32_t* c, const uint8_t* loads,
                     const float* x, const float* y, const float* z, float* __restrict faces);
  // Per vertex vertices[k], the sum of the faces (four floats each) of the triangles
  // triangles[start[k] ... start[k + 1]), in that order from zero, into ex, ey and ez.
  void (*looseSums)(size_t count, const uint32_t* vertices, const uint32_t* start, const uint32_t* triangles,
                    const float* faces, float* __restrict ex, float* __restrict ey, float* __restrict ez);
  // The face normals (b - a) x (c - a), a = slot, b = a + toB, c = a + toC, of the slots of
  // `blocks` blocks from block `first`, zero where the family has no face.
  void (*familyFaces)(size_t first, size_t blocks, const float* x, const float* y, const float* z,
                      const FamilyFaces& family);
  // The same for two families where c of `f` is b of `g` (f.toC == g.toB), as the two
  // halves of a grid's quads are: one pass with the shared corner loaded and subtracted once.
  void (*familyPairFaces)(size_t first, size_t blocks, const float* x, const float* y, const float* z,
                          const FamilyFaces& f, const FamilyFaces& g);
  // The normals of `blocks` blocks of vertices: for each, the sum over the families of the
  // faces in the slots v, v - toB and v - toC, plus `extra` (e*, zero in the blocks whose
  // flag in `extraBlocks` is 0), normalised (a sum of length 1e-5 or less gives zero); the
  // first n (n > 0) are written as vectors. With `press.press`, that press is applied to the
  // same vertices in the same loop, as `press` would (the press is bound by its divisions,
  // the normals by their sums, so together they cost little more than the normals).
  void (*tileNormals)(size_t blocks, const FamilyWindow* families, size_t familyCount, const uint8_t* extraBlocks,
                      const float* ex, const float* ey, const float* ez, engine::Vec3* out, size_t n,
                      const TilePress& press);
  static const VertexKernels& Portable();
  // The AVX2 build, or none where it was not built or the processor lacks AVX2.
  static const VertexKernels* Avx2();
  // The AVX2 table with its heaviest loops sixteen lanes wide, where the processor has
  // AVX-512 (none otherwise).
  static const VertexKernels* Avx512();
  // The widest of them the processor runs.
  static const VertexKernels& Active();
};
