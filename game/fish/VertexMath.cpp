#include "game/fish/VertexMath.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// On x86-64 Linux the block loops are also built for AVX2 and the loader picks the build
// the processor supports, doubling the vector width. AVX2 alone brings no fused
// multiply-add, so both builds give the same results.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
#define RR_VECTOR_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define RR_VECTOR_LOOP
#endif

namespace vertex_math {

void SqrtInPlace(float* values, size_t n) {
#if defined(__SSE2__)
  for (size_t i = 0; i + 4 <= n; i += 4) _mm_storeu_ps(values + i, _mm_sqrt_ps(_mm_loadu_ps(values + i)));
#else
  for (size_t i = 0; i < n; ++i) values[i] = std::sqrt(values[i]);
#endif
}

// One spring step along one axis; the three axes are independent.
RR_VECTOR_LOOP void StepAxis(size_t blocks, const float* __restrict rest, float* __restrict pos, float* __restrict vel,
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

// Pass 1 of a force: the squared scaled distance of every vertex from the force point.
RR_VECTOR_LOOP void SquaredDistances(size_t blocks, const float* __restrict px, const float* __restrict py,
                      const float* __restrict pz, float* __restrict sq, engine::Vec3 p, float uniformScale) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) {
    float dx = (px[i] - p.x) * uniformScale;
    float dy = (py[i] - p.y) * uniformScale;
    float dz = (pz[i] - p.z) * uniformScale;
    sq[i] = dx * dx + dy * dy + dz * dz;
  }
}

// Pass 3, after the square roots: `len` holds the distances, `sq` their squares.
RR_VECTOR_LOOP void ApplyForce(size_t blocks, const float* __restrict px, const float* __restrict py, const float* __restrict pz,
                const float* __restrict sq, const float* __restrict len, float* __restrict vx,
                float* __restrict vy, float* __restrict vz, engine::Vec3 p, float force, float uniformScale, float dt) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) {
    float dx = (px[i] - p.x) * uniformScale;
    float dy = (py[i] - p.y) * uniformScale;
    float dz = (pz[i] - p.z) * uniformScale;
    float m = len[i];
    // v += normalised(d) * (dt * force / (1 + |d|²)), with the two divisions folded into one.
    // A vertex on the force point (length 1e-5 or less) has no direction and gets nothing:
    // written with a 0/1 factor instead of a branch so the loop stays vectorised.
    float has = static_cast<float>(m > 1e-5f);
    float safe = m + (1.0f - has);
    float k = (dt * force) / ((1.0f + sq[i]) * safe) * has;
    vx[i] += dx * k;
    vy[i] += dy * k;
    vz[i] += dz * k;
  }
}

// Cross products (b - a) x (c - a) of `blocks` consecutive triangles.
RR_VECTOR_LOOP void FaceNormals(size_t blocks, const float* __restrict ax, const float* __restrict ay, const float* __restrict az,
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

// sum[v] = f[v] + f[v - toB] + f[v - toC] of one family along one axis (f shifted three ways)...
RR_VECTOR_LOOP void SetFamily(size_t blocks, float* __restrict sum, const float* __restrict fa, const float* __restrict fb,
               const float* __restrict fc) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) sum[i] = fa[i] + fb[i] + fc[i];
}

// ...and plus that of a second family, in one pass.
RR_VECTOR_LOOP void SetFamilies(size_t blocks, float* __restrict sum, const float* __restrict fa, const float* __restrict fb,
                 const float* __restrict fc, const float* __restrict ga, const float* __restrict gb,
                 const float* __restrict gc) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) sum[i] = (fa[i] + fb[i] + fc[i]) + (ga[i] + gb[i] + gc[i]);
}

RR_VECTOR_LOOP void AddFamily(size_t blocks, float* __restrict sum, const float* __restrict fa, const float* __restrict fb,
               const float* __restrict fc) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) sum[i] += fa[i] + fb[i] + fc[i];
}

#if defined(__SSE2__)
namespace {

// Stores four vectors given as columns (x0..x3, y0..y3, z0..z3) as twelve floats.
inline void StoreFour(__m128 x, __m128 y, __m128 z, float* out) {
  __m128 xyLow = _mm_unpacklo_ps(x, y);   // x0 y0 x1 y1
  __m128 xyHigh = _mm_unpackhi_ps(x, y);  // x2 y2 x3 y3
  __m128 zxLow = _mm_unpacklo_ps(z, x);   // z0 x0 z1 x1
  __m128 zxHigh = _mm_unpackhi_ps(z, x);  // z2 x2 z3 x3
  __m128 yzLow = _mm_unpacklo_ps(y, z);   // y0 z0 y1 z1
  __m128 yzHigh = _mm_unpackhi_ps(y, z);  // y2 z2 y3 z3
  _mm_storeu_ps(out, _mm_shuffle_ps(xyLow, zxLow, _MM_SHUFFLE(3, 0, 1, 0)));       // x0 y0 z0 x1
  _mm_storeu_ps(out + 4, _mm_shuffle_ps(yzLow, xyHigh, _MM_SHUFFLE(1, 0, 3, 2)));  // y1 z1 x2 y2
  _mm_storeu_ps(out + 8, _mm_shuffle_ps(zxHigh, yzHigh, _MM_SHUFFLE(3, 2, 3, 0))); // z2 x3 y3 z3
}

}  // namespace
#endif

void WriteInterleaved(const float* x, const float* y, const float* z, engine::Vec3* out, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  static_assert(sizeof(engine::Vec3) == 3 * sizeof(float));
  float* f = &out[0].x;
  for (; i + 4 <= n; i += 4) StoreFour(_mm_loadu_ps(x + i), _mm_loadu_ps(y + i), _mm_loadu_ps(z + i), f + 3 * i);
#endif
  for (; i < n; ++i) out[i] = {x[i], y[i], z[i]};
}

void WriteNormalized(const float* x, const float* y, const float* z, engine::Vec3* out, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  float* f = &out[0].x;
  const __m128 tiny = _mm_set1_ps(1e-10f);  // (1e-5)²
  const __m128 half = _mm_set1_ps(0.5f), threeHalves = _mm_set1_ps(1.5f);
  for (; i + 4 <= n; i += 4) {
    __m128 vx = _mm_loadu_ps(x + i), vy = _mm_loadu_ps(y + i), vz = _mm_loadu_ps(z + i);
    __m128 sq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy)), _mm_mul_ps(vz, vz));
    __m128 keep = _mm_cmpgt_ps(sq, tiny);
    __m128 r = _mm_rsqrt_ps(_mm_max_ps(sq, tiny));
    // One Newton step: r * (1.5 - 0.5 * sq * r * r).
    r = _mm_mul_ps(r, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(half, sq), _mm_mul_ps(r, r))));
    r = _mm_and_ps(r, keep);
    StoreFour(_mm_mul_ps(vx, r), _mm_mul_ps(vy, r), _mm_mul_ps(vz, r), f + 3 * i);
  }
#endif
  for (; i < n; ++i) out[i] = engine::Vec3{x[i], y[i], z[i]}.Normalized();
}

}  // namespace vertex_math
