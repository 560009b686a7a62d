// The portable loops: plain C++ that every target compiles (and vectorises where it can).
// Their arithmetic is the reference the AVX2 build follows operation by operation.
#include <algorithm>
#include <cmath>

#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;

void StepAxis(size_t blocks, const float* __restrict rest, float* __restrict pos, float* __restrict vel,
              float uniformScale, float springForce, float dt, float keep, float move) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) {
    float d = (pos[i] - rest[i]) * uniformScale;
    float v = vel[i] - d * springForce * dt;
    v = v * keep;
    vel[i] = v;
    pos[i] = pos[i] + v * move;
  }
}

void Press(size_t blocks, const float* __restrict px, const float* __restrict py, const float* __restrict pz,
           float* __restrict vx, float* __restrict vy, float* __restrict vz, const PendingPress& press) {
  const size_t n = blocks * kBlock;
  const Vec3 p = press.point;
  const float s = press.uniformScale;
  for (size_t i = 0; i < n; ++i) {
    float dx = (px[i] - p.x) * s;
    float dy = (py[i] - p.y) * s;
    float dz = (pz[i] - p.z) * s;
    float k = PressGain(dx, dy, dz, press.gain);
    vx[i] += dx * k;
    vy[i] += dy * k;
    vz[i] += dz * k;
  }
}

void PressThenStep(size_t blocks, const float* const rest[3], float* const pos[3], float* const vel[3],
                   const PendingPress& press, float uniformScale, float springForce, float dt, float keep,
                   float move) {
  Press(blocks, pos[0], pos[1], pos[2], vel[0], vel[1], vel[2], press);
  for (int axis = 0; axis < 3; ++axis)
    StepAxis(blocks, rest[axis], pos[axis], vel[axis], uniformScale, springForce, dt, keep, move);
}

void WriteWithBounds(const float* x, const float* y, const float* z, Vec3* out, size_t n, Vec3& lo, Vec3& hi) {
  lo = hi = Vec3{x[0], y[0], z[0]};
  for (size_t i = 0; i < n; ++i) {
    out[i] = {x[i], y[i], z[i]};
    lo = {std::min(lo.x, x[i]), std::min(lo.y, y[i]), std::min(lo.z, z[i])};
    hi = {std::max(hi.x, x[i]), std::max(hi.y, y[i]), std::max(hi.z, z[i])};
  }
}

void FaceNormals(size_t blocks, const float* __restrict ax, const float* __restrict ay, const float* __restrict az,
                 const float* __restrict bx, const float* __restrict by, const float* __restrict bz,
                 const float* __restrict cx, const float* __restrict cy, const float* __restrict cz,
                 float* __restrict fx, float* __restrict fy, float* __restrict fz) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) {
    float ux = bx[i] - ax[i], uy = by[i] - ay[i], uz = bz[i] - az[i];
    float vx = cx[i] - ax[i], vy = cy[i] - ay[i], vz = cz[i] - az[i];
    fx[i] = uy * vz - uz * vy;
    fy[i] = uz * vx - ux * vz;
    fz[i] = ux * vy - uy * vx;
  }
}

void SetFamily(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) sum[i] = fa[i] + fb[i] + fc[i];
}

void SetFamilies(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc,
                 const float* ga, const float* gb, const float* gc) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) sum[i] = (fa[i] + fb[i] + fc[i]) + (ga[i] + gb[i] + gc[i]);
}

void AddFamily(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) sum[i] += fa[i] + fb[i] + fc[i];
}

void WriteNormalized(const float* x, const float* y, const float* z, Vec3* out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = Vec3{x[i], y[i], z[i]}.Normalized();
}

const VertexKernels kPortable{"portable", StepAxis,  Press,       PressThenStep, WriteWithBounds,
                              FaceNormals, SetFamily, SetFamilies, AddFamily,     WriteNormalized};

}  // namespace

const VertexKernels& VertexKernels::Portable() { return kPortable; }

const VertexKernels& VertexKernels::Active() {
  // Chosen once: the processor does not change during a run.
  static const VertexKernels& chosen = Avx2() ? *Avx2() : Portable();
  return chosen;
}
