#pragma once
// The loops of a grinding step (spring with press and upload, normals) as a table of
// functions. There is a portable build of them, plain loops any compiler and target can
// take; on x86-64 one written for AVX2, with a variant whose press, spring step and
// normals run sixteen lanes wide on processors with AVX-512; and in the browser one written
// for WebAssembly's 128-bit SIMD. Active() picks, once, the best one the processor runs.
// All give bit-identical positions, velocities and bounds: the same IEEE operations in the
// same order, no fused multiply-add. Normals may differ in the last bits (the AVX2 loops
// fuse multiply-adds and refine a hardware estimate of the inverse length, and the AVX-512
// ones start from a finer estimate than the AVX2 ones); the SIMD128 ones do not.
//
// Arrays of positions and velocities are split by axis and padded to blocks of eight
// (SpringMesh); loops that take `blocks` run over blocks * 8 entries, loops that take `n`
// over exactly n.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/math/Math.h"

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

// A press to apply on the way through arrays a caller walks anyway: their positions and
// velocities. No press when `press` is null.
struct WaitingPress {
  const PendingPress* press = nullptr;
  const float* x = nullptr;
  const float* y = nullptr;
  const float* z = nullptr;
  float* vx = nullptr;
  float* vy = nullptr;
  float* vz = nullptr;
};

// The normals' rings (see MeshNormals): each vertex has six corners c0..c5, and its normal is
// the sum of c_k x c_(k+1) around them, which the loops take as
// (c2 - c0) x (c3 - c1) + (c5 - c3) x (c0 - c4): the two quads the six make.
//
// One block of sixteen vertices, as the loops load its corners: corner k of a lane comes from
// source[k], an offset from the lane's vertex (or, with bit k of `fixed` set, one vertex for
// every lane), for the lanes in lanes[k]; the other lanes from patches (a source of their own
// for some lanes) or, with bit k of `gathered` set, every lane through the ring's indices.
struct RingBlock {
  static constexpr size_t kLanes = 16;
  int32_t source[6] = {};
  uint16_t lanes[6] = {};
  uint8_t fixed = 0;
  uint8_t gathered = 0;
  uint8_t whole = 0;   // bit k: source[k] is an offset whose sixteen loads lie inside the arrays
  bool plain = false;  // every lane from the six offsets, all whole; no patches, no extra rings
  // All six whole offsets and at most one offset patch per corner (a seam): the patch of
  // corner k loads from seam[k] for the lanes seamLanes[k] (none: 0), without branches.
  bool seamed = false;
  int32_t seam[6] = {};
  uint16_t seamLanes[6] = {};
  bool extra = false;  // a vertex of the block has more rings, summed into ex, ey and ez
  uint8_t patches[6] = {};  // per corner, in order from firstPatch
  uint32_t firstPatch = 0;
};

struct RingPatch {
  int32_t source = 0;  // an offset from the lane's vertex, or with `fixed` a vertex
  uint16_t lanes = 0;
  uint8_t corner = 0;
  bool fixed = false;
};

struct RingPlan {
  size_t blocks = 0;  // of sixteen vertices
  const RingBlock* block = nullptr;
  const RingPatch* patch = nullptr;
  const int32_t* ring = nullptr;  // corner k of vertex v at ring[k * stride + v]
  size_t stride = 0;              // blocks * 16
};

// How the eight indices of one corner in a block of eight rings run: all the same, one after
// another from the first, or neither (gathered). Two bits per corner, c0 in the lowest.
struct CornerLoads {
  static constexpr uint8_t kGather = 0, kConsecutive = 1, kSame = 2;
  static uint8_t Of(const int32_t* index);  // the kind of eight indices
  static uint8_t Corner(uint16_t loads, int corner) { return (loads >> (2 * corner)) & 3; }
};

struct VertexKernels {
  static constexpr size_t kBlock = 8;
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

  // The sums of `blocks` blocks of eight extra rings (corner k of ring j at ring[k * stride
  // + j]; `loads` per block says how each corner's eight indices run), four floats per ring
  // (x, y, z, 0), as ringSums reads them.
  void (*extraRings)(size_t blocks, const int32_t* ring, size_t stride, const uint16_t* loads, const float* x,
                     const float* y, const float* z, float* __restrict sums);
  // Per vertex vertices[k], the sum of the rings start[k] ... start[k + 1] (four floats each),
  // in that order, into ex, ey and ez.
  void (*ringSums)(size_t count, const uint32_t* vertices, const uint32_t* start, const float* sums,
                   float* __restrict ex, float* __restrict ey, float* __restrict ez);
  // The first n (n > 0) normals: per vertex its ring's sum, plus ex, ey and ez in the blocks
  // that have extra rings, normalised (a sum of length 1e-5 or less gives zero). Positions
  // are read at [0, plan.stride). With `press.press`, that press is applied to the blocks of
  // eight that hold the n vertices, as `press` would (the AVX2 loop does it on the way: the
  // press is bound by its divisions, the normals by their arithmetic).
  void (*ringNormals)(const RingPlan& plan, const float* x, const float* y, const float* z, const float* ex,
                      const float* ey, const float* ez, engine::Vec3* out, size_t n, const WaitingPress& press);
  static const VertexKernels& Portable();
  // The AVX2 build, or none where it was not built or the processor lacks AVX2.
  static const VertexKernels* Avx2();
  // The AVX2 table with its heaviest loops sixteen lanes wide, where the processor has
  // AVX-512 (none otherwise).
  static const VertexKernels* Avx512();
  // The build for WebAssembly's SIMD128, in the browser's module (none elsewhere).
  static const VertexKernels* Simd128();
  // The widest of them the processor runs.
  static const VertexKernels& Active();
};
