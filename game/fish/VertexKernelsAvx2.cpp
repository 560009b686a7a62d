// The grinding loops written for AVX2, eight vertices at a time. This file alone is
// compiled with -mavx2 (x86-64 builds only); Avx2() hands it out only on processors that
// have AVX2. Every operation mirrors the portable loop, in the same order, so positions,
// velocities and bounds come out bit for bit the same.
#include <immintrin.h>

#include <algorithm>

#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;

void StepAxis(size_t blocks, const float* __restrict rest, float* __restrict pos, float* __restrict vel,
              float uniformScale, float springForce, float dt, float keep, float move) {
  const __m256 scale = _mm256_set1_ps(uniformScale), spring = _mm256_set1_ps(springForce);
  const __m256 step = _mm256_set1_ps(dt), kept = _mm256_set1_ps(keep), moved = _mm256_set1_ps(move);
  for (size_t i = 0; i < blocks * kBlock; i += kBlock) {
    const __m256 p = _mm256_loadu_ps(pos + i);
    const __m256 d = _mm256_mul_ps(_mm256_sub_ps(p, _mm256_loadu_ps(rest + i)), scale);
    __m256 v = _mm256_sub_ps(_mm256_loadu_ps(vel + i), _mm256_mul_ps(_mm256_mul_ps(d, spring), step));
    v = _mm256_mul_ps(v, kept);
    _mm256_storeu_ps(vel + i, v);
    _mm256_storeu_ps(pos + i, _mm256_add_ps(p, _mm256_mul_ps(v, moved)));
  }
}

// PressGain, eight at a time.
inline __m256 Gain(__m256 dx, __m256 dy, __m256 dz, __m256 gain) {
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 sq = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz));
  const __m256 m = _mm256_sqrt_ps(sq);
  const __m256 has = _mm256_and_ps(_mm256_cmp_ps(m, _mm256_set1_ps(1e-5f), _CMP_GT_OQ), one);
  const __m256 safe = _mm256_add_ps(m, _mm256_sub_ps(one, has));
  return _mm256_mul_ps(_mm256_div_ps(gain, _mm256_mul_ps(_mm256_add_ps(one, sq), safe)), has);
}

struct PressConstants {
  __m256 x, y, z, scale, gain;
  explicit PressConstants(const PendingPress& p)
      : x(_mm256_set1_ps(p.point.x)), y(_mm256_set1_ps(p.point.y)), z(_mm256_set1_ps(p.point.z)),
        scale(_mm256_set1_ps(p.uniformScale)), gain(_mm256_set1_ps(p.gain)) {}
};

// Adds one press to the velocities of the eight vertices at px..pz, vx..vz.
inline void PressEight(const PressConstants& c, __m256 px, __m256 py, __m256 pz, __m256& vx, __m256& vy,
                       __m256& vz) {
  const __m256 dx = _mm256_mul_ps(_mm256_sub_ps(px, c.x), c.scale);
  const __m256 dy = _mm256_mul_ps(_mm256_sub_ps(py, c.y), c.scale);
  const __m256 dz = _mm256_mul_ps(_mm256_sub_ps(pz, c.z), c.scale);
  const __m256 k = Gain(dx, dy, dz, c.gain);
  vx = _mm256_add_ps(vx, _mm256_mul_ps(dx, k));
  vy = _mm256_add_ps(vy, _mm256_mul_ps(dy, k));
  vz = _mm256_add_ps(vz, _mm256_mul_ps(dz, k));
}

void Press(size_t blocks, const float* __restrict px, const float* __restrict py, const float* __restrict pz,
           float* __restrict vx, float* __restrict vy, float* __restrict vz, const PendingPress& press) {
  const PressConstants c(press);
  for (size_t i = 0; i < blocks * kBlock; i += kBlock) {
    __m256 x = _mm256_loadu_ps(vx + i), y = _mm256_loadu_ps(vy + i), z = _mm256_loadu_ps(vz + i);
    PressEight(c, _mm256_loadu_ps(px + i), _mm256_loadu_ps(py + i), _mm256_loadu_ps(pz + i), x, y, z);
    _mm256_storeu_ps(vx + i, x);
    _mm256_storeu_ps(vy + i, y);
    _mm256_storeu_ps(vz + i, z);
  }
}

void PressThenStep(size_t blocks, const float* const rest[3], float* const pos[3], float* const vel[3],
                   const PendingPress& press, float uniformScale, float springForce, float dt, float keep,
                   float move) {
  const PressConstants c(press);
  const __m256 scale = _mm256_set1_ps(uniformScale), spring = _mm256_set1_ps(springForce);
  const __m256 step = _mm256_set1_ps(dt), kept = _mm256_set1_ps(keep), moved = _mm256_set1_ps(move);
  for (size_t i = 0; i < blocks * kBlock; i += kBlock) {
    __m256 p[3], v[3];
    for (int a = 0; a < 3; ++a) {
      p[a] = _mm256_loadu_ps(pos[a] + i);
      v[a] = _mm256_loadu_ps(vel[a] + i);
    }
    PressEight(c, p[0], p[1], p[2], v[0], v[1], v[2]);
    for (int a = 0; a < 3; ++a) {
      const __m256 d = _mm256_mul_ps(_mm256_sub_ps(p[a], _mm256_loadu_ps(rest[a] + i)), scale);
      __m256 w = _mm256_sub_ps(v[a], _mm256_mul_ps(_mm256_mul_ps(d, spring), step));
      w = _mm256_mul_ps(w, kept);
      _mm256_storeu_ps(vel[a] + i, w);
      _mm256_storeu_ps(pos[a] + i, _mm256_add_ps(p[a], _mm256_mul_ps(w, moved)));
    }
  }
}

// Stores eight vectors given as columns (x0..x7, y0..y7, z0..z7) as 24 floats.
inline void StoreEight(__m256 x, __m256 y, __m256 z, float* out) {
  // Within each 128-bit half, four vectors: x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3.
  const __m256 xyLow = _mm256_unpacklo_ps(x, y), xyHigh = _mm256_unpackhi_ps(x, y);
  const __m256 zxLow = _mm256_unpacklo_ps(z, x), zxHigh = _mm256_unpackhi_ps(z, x);
  const __m256 yzLow = _mm256_unpacklo_ps(y, z), yzHigh = _mm256_unpackhi_ps(y, z);
  const __m256 a = _mm256_shuffle_ps(xyLow, zxLow, _MM_SHUFFLE(3, 0, 1, 0));
  const __m256 b = _mm256_shuffle_ps(yzLow, xyHigh, _MM_SHUFFLE(1, 0, 3, 2));
  const __m256 c = _mm256_shuffle_ps(zxHigh, yzHigh, _MM_SHUFFLE(3, 2, 3, 0));
  // Then the low halves (vectors 0 to 3) before the high ones (4 to 7).
  _mm256_storeu_ps(out, _mm256_permute2f128_ps(a, b, 0x20));
  _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(c, a, 0x30));
  _mm256_storeu_ps(out + 16, _mm256_permute2f128_ps(b, c, 0x31));
}

float Lowest(__m256 v) {
  alignas(32) float f[8];
  _mm256_store_ps(f, v);
  return *std::min_element(f, f + 8);
}

float Highest(__m256 v) {
  alignas(32) float f[8];
  _mm256_store_ps(f, v);
  return *std::max_element(f, f + 8);
}

void WriteWithBounds(const float* x, const float* y, const float* z, Vec3* out, size_t n, Vec3& lo, Vec3& hi) {
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  float* f = &out[0].x;
  __m256 loX = _mm256_set1_ps(x[0]), loY = _mm256_set1_ps(y[0]), loZ = _mm256_set1_ps(z[0]);
  __m256 hiX = loX, hiY = loY, hiZ = loZ;
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    const __m256 vx = _mm256_loadu_ps(x + i), vy = _mm256_loadu_ps(y + i), vz = _mm256_loadu_ps(z + i);
    loX = _mm256_min_ps(loX, vx), loY = _mm256_min_ps(loY, vy), loZ = _mm256_min_ps(loZ, vz);
    hiX = _mm256_max_ps(hiX, vx), hiY = _mm256_max_ps(hiY, vy), hiZ = _mm256_max_ps(hiZ, vz);
    StoreEight(vx, vy, vz, f + 3 * i);
  }
  lo = {Lowest(loX), Lowest(loY), Lowest(loZ)};
  hi = {Highest(hiX), Highest(hiY), Highest(hiZ)};
  for (; i < n; ++i) {
    out[i] = {x[i], y[i], z[i]};
    lo = {std::min(lo.x, x[i]), std::min(lo.y, y[i]), std::min(lo.z, z[i])};
    hi = {std::max(hi.x, x[i]), std::max(hi.y, y[i]), std::max(hi.z, z[i])};
  }
}

void FaceNormals(size_t blocks, const float* __restrict ax, const float* __restrict ay, const float* __restrict az,
                 const float* __restrict bx, const float* __restrict by, const float* __restrict bz,
                 const float* __restrict cx, const float* __restrict cy, const float* __restrict cz,
                 float* __restrict fx, float* __restrict fy, float* __restrict fz) {
  for (size_t i = 0; i < blocks * kBlock; i += kBlock) {
    const __m256 x0 = _mm256_loadu_ps(ax + i), y0 = _mm256_loadu_ps(ay + i), z0 = _mm256_loadu_ps(az + i);
    const __m256 ux = _mm256_sub_ps(_mm256_loadu_ps(bx + i), x0);
    const __m256 uy = _mm256_sub_ps(_mm256_loadu_ps(by + i), y0);
    const __m256 uz = _mm256_sub_ps(_mm256_loadu_ps(bz + i), z0);
    const __m256 vx = _mm256_sub_ps(_mm256_loadu_ps(cx + i), x0);
    const __m256 vy = _mm256_sub_ps(_mm256_loadu_ps(cy + i), y0);
    const __m256 vz = _mm256_sub_ps(_mm256_loadu_ps(cz + i), z0);
    _mm256_storeu_ps(fx + i, _mm256_sub_ps(_mm256_mul_ps(uy, vz), _mm256_mul_ps(uz, vy)));
    _mm256_storeu_ps(fy + i, _mm256_sub_ps(_mm256_mul_ps(uz, vx), _mm256_mul_ps(ux, vz)));
    _mm256_storeu_ps(fz + i, _mm256_sub_ps(_mm256_mul_ps(ux, vy), _mm256_mul_ps(uy, vx)));
  }
}

inline __m256 Three(const float* a, const float* b, const float* c, size_t i) {
  return _mm256_add_ps(_mm256_add_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i)), _mm256_loadu_ps(c + i));
}

void SetFamily(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc) {
  for (size_t i = 0; i < blocks * kBlock; i += kBlock) _mm256_storeu_ps(sum + i, Three(fa, fb, fc, i));
}

void SetFamilies(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc,
                 const float* ga, const float* gb, const float* gc) {
  for (size_t i = 0; i < blocks * kBlock; i += kBlock)
    _mm256_storeu_ps(sum + i, _mm256_add_ps(Three(fa, fb, fc, i), Three(ga, gb, gc, i)));
}

void AddFamily(size_t blocks, float* __restrict sum, const float* fa, const float* fb, const float* fc) {
  for (size_t i = 0; i < blocks * kBlock; i += kBlock)
    _mm256_storeu_ps(sum + i, _mm256_add_ps(_mm256_loadu_ps(sum + i), Three(fa, fb, fc, i)));
}

void WriteNormalized(const float* x, const float* y, const float* z, Vec3* out, size_t n) {
  float* f = &out[0].x;
  const __m256 tiny = _mm256_set1_ps(1e-10f);  // (1e-5)²
  const __m256 half = _mm256_set1_ps(0.5f), threeHalves = _mm256_set1_ps(1.5f);
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    const __m256 vx = _mm256_loadu_ps(x + i), vy = _mm256_loadu_ps(y + i), vz = _mm256_loadu_ps(z + i);
    const __m256 sq =
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(vx, vx), _mm256_mul_ps(vy, vy)), _mm256_mul_ps(vz, vz));
    const __m256 keep = _mm256_cmp_ps(sq, tiny, _CMP_GT_OQ);
    __m256 r = _mm256_rsqrt_ps(_mm256_max_ps(sq, tiny));
    // One Newton step: r * (1.5 - 0.5 * sq * r * r).
    r = _mm256_mul_ps(r, _mm256_sub_ps(threeHalves, _mm256_mul_ps(_mm256_mul_ps(half, sq), _mm256_mul_ps(r, r))));
    r = _mm256_and_ps(r, keep);
    StoreEight(_mm256_mul_ps(vx, r), _mm256_mul_ps(vy, r), _mm256_mul_ps(vz, r), f + 3 * i);
  }
  for (; i < n; ++i) out[i] = Vec3{x[i], y[i], z[i]}.Normalized();
}

const VertexKernels kAvx2{"avx2",      StepAxis,  Press,       PressThenStep, WriteWithBounds,
                          FaceNormals, SetFamily, SetFamilies, AddFamily,     WriteNormalized};

}  // namespace

const VertexKernels* VertexKernels::Avx2() { return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr; }
