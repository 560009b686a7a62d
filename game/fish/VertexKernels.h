#pragma once
// The loops of a grinding step (spring, press, upload with bounds, normals) as a table of
// functions. There is a portable build of them, plain loops any compiler and target can
// take, and on x86-64 one written for AVX2; Active() picks, once, the best one the
// processor runs. Both give bit-identical positions, velocities and bounds: the same IEEE
// operations in the same order, no fused multiply-add. Normals may differ in the last bits
// (the AVX2 build refines a hardware estimate of the inverse length).
//
// Arrays of positions and velocities are split by axis and padded to blocks of eight
// (SpringMesh); loops that take `blocks` run over blocks * 8 entries, loops that take `n`
// over exactly n.
#include <cmath>
#include <cstddef>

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

struct VertexKernels {
  static constexpr size_t kBlock = 8;

  const char* name;

  // One damped-spring step along one axis (the axes are independent):
  // v -= (pos - rest) * uniformScale * springForce * dt; v *= keep; pos += v * move.
  void (*stepAxis)(size_t blocks, const float* __restrict rest, float* __restrict pos, float* __restrict vel,
                   float uniformScale, float springForce, float dt, float keep, float move);
  // Pushes every vertex away from `p` with a gain of force / (1 + |d|²) along d, the
  // scaled offset from p; a vertex within 1e-5 of p gets nothing.
  void (*press)(size_t blocks, const float* __restrict px, const float* __restrict py, const float* __restrict pz,
                float* __restrict vx, float* __restrict vy, float* __restrict vz, const PendingPress& press);
  // A press followed by a spring step, in one pass (the same result as press, then
  // stepAxis along each axis).
  void (*pressThenStep)(size_t blocks, const float* const rest[3], float* const pos[3], float* const vel[3],
                        const PendingPress& press, float uniformScale, float springForce, float dt, float keep,
                        float move);
  // Writes the first n (n > 0) entries as vectors and gives their box, in the same pass.
  void (*writeWithBounds)(const float* x, const float* y, const float* z, engine::Vec3* out, size_t n,
                          engine::Vec3& lo, engine::Vec3& hi);

  // Cross products (b - a) x (c - a) of consecutive triangles.
  void (*faceNormals)(size_t blocks, const float* __restrict ax, const float* __restrict ay,
                      const float* __restrict az, const float* __restrict bx, const float* __restrict by,
                      const float* __restrict bz, const float* __restrict cx, const float* __restrict cy,
                      const float* __restrict cz, float* __restrict fx, float* __restrict fy, float* __restrict fz);
  // sum = fa + fb + fc; setFamilies adds a second triple in the same pass; addFamily adds to sum.
  void (*setFamily)(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc);
  void (*setFamilies)(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc,
                      const float* ga, const float* gb, const float* gc);
  void (*addFamily)(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc);
  // The first n entries as vectors of length 1; one of length 1e-5 or less becomes zero.
  void (*writeNormalized)(const float* x, const float* y, const float* z, engine::Vec3* out, size_t n);

  static const VertexKernels& Portable();
  // The AVX2 build, or none where it was not built or the processor lacks AVX2.
  static const VertexKernels* Avx2();
  // The AVX2 build where it runs, otherwise the portable one.
  static const VertexKernels& Active();
};
