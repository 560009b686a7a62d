// The portable loops: plain C++ that every target compiles (and vectorises where it can).
// Their arithmetic is the reference the AVX2 build follows operation by operation.
#include <algorithm>
#include <bit>
#include <cmath>

#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;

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

void StepAxis(size_t count, const AxisArrays& a, const SpringStep& s) {
  const float* __restrict rest = a.rest;
  float* __restrict pos = a.pos;
  float* __restrict vel = a.vel;
  for (size_t i = 0; i < count; ++i) {
    float d = (pos[i] - rest[i]) * s.uniformScale;
    float v = vel[i] - d * s.springForce * s.dt;
    v = v * s.keep;
    vel[i] = v;
    pos[i] = pos[i] + v * s.move;
  }
}

void WriteWithBounds(const float* x, const float* y, const float* z, Vec3* out, size_t n, Vec3& lo, Vec3& hi) {
  lo = hi = Vec3{x[0], y[0], z[0]};
  for (size_t i = 0; i < n; ++i) {
    out[i] = {x[i], y[i], z[i]};
    lo = {std::min(lo.x, x[i]), std::min(lo.y, y[i]), std::min(lo.z, z[i])};
    hi = {std::max(hi.x, x[i]), std::max(hi.y, y[i]), std::max(hi.z, z[i])};
  }
}

// Each vertex's arithmetic is the same whichever loop runs it, so the axes go one at a time
// here (loops the compiler vectorises) and the upload follows.
void Step(size_t blocks, const AxisArrays axes[3], const PendingPress* press, const SpringStep& s, Vec3* out,
          size_t n, Vec3& lo, Vec3& hi) {
  if (press) Press(blocks, axes[0].pos, axes[1].pos, axes[2].pos, axes[0].vel, axes[1].vel, axes[2].vel, *press);
  for (int a = 0; a < 3; ++a) StepAxis(blocks * kBlock, axes[a], s);
  if (out) WriteWithBounds(axes[0].pos, axes[1].pos, axes[2].pos, out, n, lo, hi);
}

// c2 - c0, c3 - c1, c5 - c3, c0 - c4: the diagonals of the ring's two quads.
Vec3 RingSum(const Vec3 c[6]) { return Vec3::Cross(c[2] - c[0], c[3] - c[1]) + Vec3::Cross(c[5] - c[3], c[0] - c[4]); }


Vec3 At(const float* x, const float* y, const float* z, int32_t i) { return {x[i], y[i], z[i]}; }

void ExtraRings(size_t blocks, const int32_t* ring, size_t stride, const uint16_t*, const float* x, const float* y,
                const float* z, float* __restrict sums) {
  for (size_t j = 0; j < blocks * kBlock; ++j) {
    Vec3 c[6];
    for (size_t k = 0; k < 6; ++k) c[k] = At(x, y, z, ring[k * stride + j]);
    const Vec3 s = RingSum(c);
    float* f = sums + 4 * j;
    f[0] = s.x, f[1] = s.y, f[2] = s.z, f[3] = 0.0f;
  }
}

void RingSums(size_t count, const uint32_t* vertices, const uint32_t* start, const float* sums, float* __restrict ex,
              float* __restrict ey, float* __restrict ez) {
  for (size_t k = 0; k < count; ++k) {
    float sx = 0, sy = 0, sz = 0;
    for (uint32_t i = start[k]; i < start[k + 1]; ++i) {
      const float* f = sums + 4 * size_t(i);
      sx += f[0], sy += f[1], sz += f[2];
    }
    const uint32_t v = vertices[k];
    ex[v] = sx, ey[v] = sy, ez[v] = sz;
  }
}

// The ring sums of a block's lanes from their corners, axis by axis (loops a compiler
// vectorises): c[k][a][l] is axis a of corner k of lane l.
void RingSums16(const float (&c)[6][3][RingBlock::kLanes], float (&sum)[3][RingBlock::kLanes]) {
  constexpr size_t kLanes = RingBlock::kLanes;
  float d[4][3][kLanes];
  for (int a = 0; a < 3; ++a) {
    for (size_t l = 0; l < kLanes; ++l) {
      d[0][a][l] = c[2][a][l] - c[0][a][l];
      d[1][a][l] = c[3][a][l] - c[1][a][l];
      d[2][a][l] = c[5][a][l] - c[3][a][l];
      d[3][a][l] = c[0][a][l] - c[4][a][l];
    }
  }
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, e = (a + 2) % 3;  // the cross product's other two axes
    for (size_t l = 0; l < kLanes; ++l)
      sum[a][l] = (d[0][b][l] * d[1][e][l] - d[0][e][l] * d[1][b][l]) + (d[2][b][l] * d[3][e][l] - d[2][e][l] * d[3][b][l]);
  }
}

// Corner k of a block's lanes, axis by axis: contiguous at the block's offset where it has
// one (with its seam's lanes from theirs), else through the ring's indices.
void BlockCorners(const RingPlan& plan, const RingBlock& b, size_t v, const float* const axis[3],
                  float (&c)[6][3][RingBlock::kLanes]) {
  constexpr size_t kLanes = RingBlock::kLanes;
  for (size_t k = 0; k < 6; ++k) {
    const int32_t* ring = plan.ring + k * plan.stride + v;
    for (int a = 0; a < 3; ++a) {
      if (b.plain || b.seamed) {
        const float* from = axis[a] + (static_cast<std::ptrdiff_t>(v) + b.source[k]);
        std::copy(from, from + kLanes, c[k][a]);
        for (unsigned m = b.seamed ? b.seamLanes[k] : 0u; m != 0; m &= m - 1) {
          const int l = std::countr_zero(m);
          c[k][a][l] = axis[a][ring[l]];
        }
      } else {
        for (size_t l = 0; l < kLanes; ++l) c[k][a][l] = axis[a][ring[l]];
      }
    }
  }
}

void RingNormals(const RingPlan& plan, const float* x, const float* y, const float* z, const float* ex,
                 const float* ey, const float* ez, Vec3* out, size_t n, const WaitingPress& press) {
  constexpr size_t kLanes = RingBlock::kLanes;
  if (press.press)
    Press((n + kBlock - 1) / kBlock, press.x, press.y, press.z, press.vx, press.vy, press.vz, *press.press);
  const float* const axis[3] = {x, y, z};
  for (size_t v = 0; v < n; v += kLanes) {
    const RingBlock& b = plan.block[v / kLanes];
    float c[6][3][kLanes], sum[3][kLanes];
    BlockCorners(plan, b, v, axis, c);
    RingSums16(c, sum);
    if (b.extra) {
      const float* const extra[3] = {ex, ey, ez};
      for (int a = 0; a < 3; ++a)
        for (size_t l = 0; l < kLanes; ++l) sum[a][l] += extra[a][v + l];
    }
    // Vec3::Normalized lane by lane, in loops a compiler vectorises.
    float scale[kLanes];
    for (size_t l = 0; l < kLanes; ++l) {
      const float m = std::sqrt(sum[0][l] * sum[0][l] + sum[1][l] * sum[1][l] + sum[2][l] * sum[2][l]);
      scale[l] = m > 1e-5f ? m : 0.0f;
    }
    const size_t count = std::min(kLanes, n - v);
    for (size_t l = 0; l < count; ++l)
      out[v + l] = scale[l] > 0.0f ? Vec3{sum[0][l] / scale[l], sum[1][l] / scale[l], sum[2][l] / scale[l]} : Vec3{};
  }
}

const VertexKernels kPortable{"portable", Step, Press, WriteWithBounds, ExtraRings, RingSums, RingNormals};

}  // namespace

const VertexKernels& VertexKernels::Portable() { return kPortable; }

uint8_t CornerLoads::Of(const int32_t* index) {
  bool same = true, consecutive = true;
  for (uint32_t k = 1; k < VertexKernels::kBlock; ++k) {
    same = same && index[k] == index[0];
    consecutive = consecutive && index[k] == index[0] + static_cast<int32_t>(k);
  }
  return same ? kSame : (consecutive ? kConsecutive : kGather);
}

const VertexKernels& VertexKernels::Active() {
  // Chosen once: the processor does not change during a run.
  static const VertexKernels& chosen =
      Avx512() ? *Avx512() : (Avx2() ? *Avx2() : (Simd128() ? *Simd128() : Portable()));
  return chosen;
}
