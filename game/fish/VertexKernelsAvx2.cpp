// The grinding loops written for AVX2, eight vertices at a time. This file alone is
// compiled with -mavx2 -mfma (x86-64 builds only), with contraction off so that only the
// fused multiply-adds written out are fused; Avx2() hands it out only on processors that
// have both (and Avx512() its variant whose press, spring step and normal sums run sixteen
// wide, compiled for AVX-512 in those functions alone, only where the processor has it).
// Every operation on positions, velocities and bounds mirrors the portable loop, in the
// same order, so they come out bit for bit the same.
#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;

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

// Stores eight vectors given as columns (x0..x7, y0..y7, z0..z7) as 24 floats. In the 24
// floats x_i lies at 3i, y_i at 3i + 1, z_i at 3i + 2, and for each axis the eight places
// fall on eight different lanes of the three registers written: one permutation per axis
// puts every value on its lane, and blends pick each register's lanes from the three.
inline void StoreEight(__m256 x, __m256 y, __m256 z, float* out) {
  const __m256 px = _mm256_permutevar8x32_ps(x, _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5));
  const __m256 py = _mm256_permutevar8x32_ps(y, _mm256_setr_epi32(5, 0, 3, 6, 1, 4, 7, 2));
  const __m256 pz = _mm256_permutevar8x32_ps(z, _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7));
  _mm256_storeu_ps(out, _mm256_blend_ps(_mm256_blend_ps(px, py, 0x92), pz, 0x24));       // x y z x y z x y
  _mm256_storeu_ps(out + 8, _mm256_blend_ps(_mm256_blend_ps(px, py, 0x24), pz, 0x49));   // z x y z x y z x
  _mm256_storeu_ps(out + 16, _mm256_blend_ps(_mm256_blend_ps(px, py, 0x49), pz, 0x92));  // y z x y z x y z
}

// The box of eight vertices at a time, one lane per vertex position in its block.
struct Box {
  __m256 lo[3], hi[3];
  Box() {
    for (int a = 0; a < 3; ++a) {
      lo[a] = _mm256_set1_ps(INFINITY);
      hi[a] = _mm256_set1_ps(-INFINITY);
    }
  }
  void Add(const __m256 p[3]) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = _mm256_min_ps(lo[a], p[a]);
      hi[a] = _mm256_max_ps(hi[a], p[a]);
    }
  }
  // The lanes folded into one box, then the vertices from `i` to n, which fill no block.
  void Finish(const float* x, const float* y, const float* z, Vec3* out, size_t i, size_t n, Vec3& outLo,
              Vec3& outHi) const {
    alignas(32) float f[6][8];
    for (int a = 0; a < 3; ++a) {
      _mm256_store_ps(f[a], lo[a]);
      _mm256_store_ps(f[3 + a], hi[a]);
    }
    float b[6];
    for (int k = 0; k < 6; ++k) b[k] = k < 3 ? *std::min_element(f[k], f[k] + 8) : *std::max_element(f[k], f[k] + 8);
    for (; i < n; ++i) {
      out[i] = {x[i], y[i], z[i]};
      b[0] = std::min(b[0], x[i]), b[1] = std::min(b[1], y[i]), b[2] = std::min(b[2], z[i]);
      b[3] = std::max(b[3], x[i]), b[4] = std::max(b[4], y[i]), b[5] = std::max(b[5], z[i]);
    }
    outLo = {b[0], b[1], b[2]};
    outHi = {b[3], b[4], b[5]};
  }
};

void WriteWithBounds(const float* x, const float* y, const float* z, Vec3* out, size_t n, Vec3& lo, Vec3& hi) {
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  float* f = &out[0].x;
  Box box;
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    const __m256 p[3] = {_mm256_loadu_ps(x + i), _mm256_loadu_ps(y + i), _mm256_loadu_ps(z + i)};
    box.Add(p);
    StoreEight(p[0], p[1], p[2], f + 3 * i);
  }
  box.Finish(x, y, z, out, i, n, lo, hi);
}

// The arrays of one spring step and its constants, eight lanes wide.
struct SpringArrays {
  const float* __restrict rest[3];
  float* __restrict pos[3];
  float* __restrict vel[3];
  __m256 scale, spring, step, kept, moved;
  SpringArrays(const AxisArrays axes[3], const SpringStep& s)
      : rest{axes[0].rest, axes[1].rest, axes[2].rest}, pos{axes[0].pos, axes[1].pos, axes[2].pos},
        vel{axes[0].vel, axes[1].vel, axes[2].vel}, scale(_mm256_set1_ps(s.uniformScale)),
        spring(_mm256_set1_ps(s.springForce)), step(_mm256_set1_ps(s.dt)), kept(_mm256_set1_ps(s.keep)),
        moved(_mm256_set1_ps(s.move)) {}
};

// The spring step of the eight vertices from entry i; their new positions in p. A scale of
// 1 leaves every product with it as it was (x * 1 is x exactly), so the loop for it skips
// those multiplications and gives the same bits.
template <bool kUnitScale>
inline void StepEight(const SpringArrays& s, size_t i, __m256 p[3]) {
  for (int a = 0; a < 3; ++a) {
    p[a] = _mm256_loadu_ps(s.pos[a] + i);
    __m256 d = _mm256_sub_ps(p[a], _mm256_loadu_ps(s.rest[a] + i));
    if constexpr (!kUnitScale) d = _mm256_mul_ps(d, s.scale);
    __m256 w = _mm256_sub_ps(_mm256_loadu_ps(s.vel[a] + i), _mm256_mul_ps(_mm256_mul_ps(d, s.spring), s.step));
    w = _mm256_mul_ps(w, s.kept);
    _mm256_storeu_ps(s.vel[a] + i, w);
    p[a] = _mm256_add_ps(p[a], _mm256_mul_ps(w, s.moved));
    _mm256_storeu_ps(s.pos[a] + i, p[a]);
  }
}

template <bool kWrite, bool kUnitScale>
void StepLoop(size_t blocks, const AxisArrays axes[3], const SpringStep& s, Vec3* out, size_t n, Vec3& lo,
              Vec3& hi) {
  const SpringArrays arrays(axes, s);
  const size_t written = kWrite ? n / kBlock : 0;  // blocks that go out whole
  float* __restrict f = kWrite ? &out[0].x : nullptr;
  Box box;
  for (size_t b = 0; b < blocks; ++b) {
    __m256 p[3];
    StepEight<kUnitScale>(arrays, b * kBlock, p);
    if constexpr (kWrite) {
      if (b < written) {
        box.Add(p);
        StoreEight(p[0], p[1], p[2], f + 3 * b * kBlock);
      }
    }
  }
  if constexpr (kWrite) box.Finish(axes[0].pos, axes[1].pos, axes[2].pos, out, written * kBlock, n, lo, hi);
}

// The press runs as a loop of its own: bound by its square roots and divisions, it slows a
// loop it shares with the step more than it costs alone.
void Step(size_t blocks, const AxisArrays axes[3], const PendingPress* press, const SpringStep& s, Vec3* out,
          size_t n, Vec3& lo, Vec3& hi) {
  if (press) Press(blocks, axes[0].pos, axes[1].pos, axes[2].pos, axes[0].vel, axes[1].vel, axes[2].vel, *press);
  const bool unit = s.uniformScale == 1.0f;
  if (out && unit) StepLoop<true, true>(blocks, axes, s, out, n, lo, hi);
  else if (out) StepLoop<true, false>(blocks, axes, s, out, n, lo, hi);
  else if (unit) StepLoop<false, true>(blocks, axes, s, out, n, lo, hi);
  else StepLoop<false, false>(blocks, axes, s, out, n, lo, hi);
}

inline void Load(const float* x, const float* y, const float* z, size_t i, __m256 p[3]) {
  p[0] = _mm256_loadu_ps(x + i);
  p[1] = _mm256_loadu_ps(y + i);
  p[2] = _mm256_loadu_ps(z + i);
}

// The ring sums of eight vertices from their corners' diagonals d0 = c2 - c0, d1 = c3 - c1,
// d2 = c5 - c3, d3 = c0 - c4 (columns by axis): d0 x d1 + d2 x d3. Normals need not match
// the portable build bit for bit, so they use fused multiply-adds.
inline void CrossSum(const __m256 d[4][3], __m256 s[3]) {
  s[0] = _mm256_fnmadd_ps(d[2][2], d[3][1], _mm256_fmadd_ps(d[2][1], d[3][2], _mm256_fmsub_ps(d[0][1], d[1][2], _mm256_mul_ps(d[0][2], d[1][1]))));
  s[1] = _mm256_fnmadd_ps(d[2][0], d[3][2], _mm256_fmadd_ps(d[2][2], d[3][0], _mm256_fmsub_ps(d[0][2], d[1][0], _mm256_mul_ps(d[0][0], d[1][2]))));
  s[2] = _mm256_fnmadd_ps(d[2][1], d[3][0], _mm256_fmadd_ps(d[2][0], d[3][1], _mm256_fmsub_ps(d[0][0], d[1][1], _mm256_mul_ps(d[0][1], d[1][0]))));
}

inline void Diagonals(__m256 c0, __m256 c1, __m256 c2, __m256 c3, __m256 c4, __m256 c5, __m256 d[4][3], int a) {
  d[0][a] = _mm256_sub_ps(c2, c0);
  d[1][a] = _mm256_sub_ps(c3, c1);
  d[2][a] = _mm256_sub_ps(c5, c3);
  d[3][a] = _mm256_sub_ps(c0, c4);
}

inline void RingOfCorners(const __m256 c[6][3], __m256 s[3]) {
  __m256 d[4][3];
  for (int a = 0; a < 3; ++a) Diagonals(c[0][a], c[1][a], c[2][a], c[3][a], c[4][a], c[5][a], d, a);
  CrossSum(d, s);
}

// The positions of one corner of eight extra rings, loaded as their indices run.
inline void Corner(const float* x, const float* y, const float* z, const int32_t* index, uint8_t loads,
                   __m256 p[3]) {
  switch (loads) {
    case CornerLoads::kConsecutive:
      Load(x, y, z, static_cast<size_t>(index[0]), p);
      return;
    case CornerLoads::kSame:
      p[0] = _mm256_set1_ps(x[index[0]]), p[1] = _mm256_set1_ps(y[index[0]]), p[2] = _mm256_set1_ps(z[index[0]]);
      return;
    default: {
      const __m256i i = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index));
      p[0] = _mm256_i32gather_ps(x, i, 4);
      p[1] = _mm256_i32gather_ps(y, i, 4);
      p[2] = _mm256_i32gather_ps(z, i, 4);
    }
  }
}

// Stores eight vectors given as columns (x0..x7, y0..y7, z0..z7) as eight of (x, y, z, 0).
inline void StoreEightPadded(__m256 x, __m256 y, __m256 z, float* out) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 xyLow = _mm256_unpacklo_ps(x, y), xyHigh = _mm256_unpackhi_ps(x, y);    // x0 y0 x1 y1 | x4 ..
  const __m256 zLow = _mm256_unpacklo_ps(z, zero), zHigh = _mm256_unpackhi_ps(z, zero);  // z0 0 z1 0 | z4 ..
  const __m256 q0 = _mm256_shuffle_ps(xyLow, zLow, _MM_SHUFFLE(1, 0, 1, 0));   // vectors 0 | 4
  const __m256 q1 = _mm256_shuffle_ps(xyLow, zLow, _MM_SHUFFLE(3, 2, 3, 2));   // 1 | 5
  const __m256 q2 = _mm256_shuffle_ps(xyHigh, zHigh, _MM_SHUFFLE(1, 0, 1, 0));  // 2 | 6
  const __m256 q3 = _mm256_shuffle_ps(xyHigh, zHigh, _MM_SHUFFLE(3, 2, 3, 2));  // 3 | 7
  _mm256_storeu_ps(out, _mm256_permute2f128_ps(q0, q1, 0x20));
  _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(q2, q3, 0x20));
  _mm256_storeu_ps(out + 16, _mm256_permute2f128_ps(q0, q1, 0x31));
  _mm256_storeu_ps(out + 24, _mm256_permute2f128_ps(q2, q3, 0x31));
}

void ExtraRings(size_t blocks, const int32_t* ring, size_t stride, const uint16_t* loads, const float* x,
                const float* y, const float* z, float* __restrict sums) {
  for (size_t b = 0; b < blocks; ++b) {
    const size_t j = b * kBlock;
    __m256 c[6][3], s[3];
    for (int k = 0; k < 6; ++k) Corner(x, y, z, ring + k * stride + j, CornerLoads::Corner(loads[b], k), c[k]);
    RingOfCorners(c, s);
    StoreEightPadded(s[0], s[1], s[2], sums + 4 * j);
  }
}

// A ring's three axes in one four-lane add: the same additions, in the same order, as the
// portable loop makes one axis at a time.
void RingSums(size_t count, const uint32_t* vertices, const uint32_t* start, const float* sums, float* __restrict ex,
              float* __restrict ey, float* __restrict ez) {
  for (size_t k = 0; k < count; ++k) {
    __m128 s = _mm_setzero_ps();
    for (uint32_t i = start[k]; i < start[k + 1]; ++i) s = _mm_add_ps(s, _mm_loadu_ps(sums + 4 * size_t(i)));
    alignas(16) float sum[4];
    _mm_store_ps(sum, s);
    const uint32_t v = vertices[k];
    ex[v] = sum[0], ey[v] = sum[1], ez[v] = sum[2];
  }
}

// Eight vectors scaled to length 1; one of length 1e-5 or less becomes zero.
inline void NormalizeEight(__m256 v[3]) {
  const __m256 tiny = _mm256_set1_ps(1e-10f);  // (1e-5)²
  const __m256 half = _mm256_set1_ps(0.5f), threeHalves = _mm256_set1_ps(1.5f);
  const __m256 sq = _mm256_fmadd_ps(v[0], v[0], _mm256_fmadd_ps(v[1], v[1], _mm256_mul_ps(v[2], v[2])));
  const __m256 keep = _mm256_cmp_ps(sq, tiny, _CMP_GT_OQ);
  __m256 r = _mm256_rsqrt_ps(_mm256_max_ps(sq, tiny));
  // One Newton step: r * (1.5 - 0.5 * sq * r * r).
  r = _mm256_mul_ps(r, _mm256_fnmadd_ps(_mm256_mul_ps(half, sq), _mm256_mul_ps(r, r), threeHalves));
  r = _mm256_and_ps(r, keep);
  for (int a = 0; a < 3; ++a) v[a] = _mm256_mul_ps(v[a], r);
}

// All lanes of a mask with bit l set for lane l.
inline __m256 LaneMask(unsigned lanes) {
  const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  return _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(static_cast<int>(lanes)), bits), bits));
}

// One corner of the lanes in `mask`, zero elsewhere: loaded from `offset` past the block's
// first vertex, or one vertex's position. (Masked loads read nothing for the other lanes, so
// the offset may reach outside the arrays for them.)
inline __m256 Source(const float* axis, size_t v, int32_t source, bool fixed, __m256 mask) {
  if (fixed) return _mm256_and_ps(_mm256_set1_ps(axis[source]), mask);
  return _mm256_maskload_ps(axis + (static_cast<std::ptrdiff_t>(v) + source), _mm256_castps_si256(mask));
}

// Corner k of the eight lanes from vertex v, half `half` of block b: from its source (all
// lanes when they lie inside the arrays, else only its own), then its patches over it.
template <int k>
inline void CornerEight(const RingPlan& plan, const RingBlock& b, const RingPatch*& patch, size_t v, int half,
                        const float* const axis[3], __m256 c[3]) {
  const RingPatch* end = patch + b.patches[k];
  if (b.gathered >> k & 1) {
    const __m256i i = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.ring + k * plan.stride + v));
    for (int a = 0; a < 3; ++a) c[a] = _mm256_i32gather_ps(axis[a], i, 4);
  } else if (b.whole >> k & 1) {
    for (int a = 0; a < 3; ++a) c[a] = _mm256_loadu_ps(axis[a] + (static_cast<std::ptrdiff_t>(v) + b.source[k]));
  } else {
    const __m256 mask = LaneMask((b.lanes[k] >> (8 * half)) & 0xff);
    for (int a = 0; a < 3; ++a) c[a] = Source(axis[a], v, b.source[k], b.fixed >> k & 1, mask);
  }
  for (; patch < end; ++patch) {
    const unsigned lanes = (patch->lanes >> (8 * half)) & 0xff;
    if (lanes == 0) continue;
    const __m256 mask = LaneMask(lanes);
    for (int a = 0; a < 3; ++a) c[a] = _mm256_blendv_ps(c[a], Source(axis[a], v, patch->source, patch->fixed, mask), mask);
  }
}

inline void CornersEight(const RingPlan& plan, const RingBlock& b, size_t v, int half, const float* const axis[3],
                         __m256 c[6][3]) {
  const RingPatch* patch = plan.patch + b.firstPatch;
  CornerEight<0>(plan, b, patch, v, half, axis, c[0]);
  CornerEight<1>(plan, b, patch, v, half, axis, c[1]);
  CornerEight<2>(plan, b, patch, v, half, axis, c[2]);
  CornerEight<3>(plan, b, patch, v, half, axis, c[3]);
  CornerEight<4>(plan, b, patch, v, half, axis, c[4]);
  CornerEight<5>(plan, b, patch, v, half, axis, c[5]);
}

// A plain block's eight lanes: each corner one load at its offset.
inline void PlainEight(const float* const axis[3], size_t v, const int32_t* source, __m256 s[3]) {
  __m256 d[4][3];
  for (int a = 0; a < 3; ++a) {
    const float* p = axis[a] + v;
    Diagonals(_mm256_loadu_ps(p + source[0]), _mm256_loadu_ps(p + source[1]), _mm256_loadu_ps(p + source[2]),
              _mm256_loadu_ps(p + source[3]), _mm256_loadu_ps(p + source[4]), _mm256_loadu_ps(p + source[5]), d, a);
  }
  CrossSum(d, s);
}

// A seamed block's eight lanes: each corner one load at its offset and, for the lanes of its
// seam, one masked load over it.
inline void SeamedEight(const float* const axis[3], size_t v, const RingBlock& b, int half, __m256 s[3]) {
  __m256 d[4][3];
  for (int a = 0; a < 3; ++a) {
    const float* p = axis[a] + v;
    __m256 c[6];
    for (int k = 0; k < 6; ++k) {
      c[k] = _mm256_loadu_ps(p + b.source[k]);
      const unsigned lanes = (b.seamLanes[k] >> (8 * half)) & 0xff;
      if (lanes == 0) continue;
      const __m256 mask = LaneMask(lanes);
      c[k] = _mm256_blendv_ps(c[k], _mm256_maskload_ps(p + b.seam[k], _mm256_castps_si256(mask)), mask);
    }
    Diagonals(c[0], c[1], c[2], c[3], c[4], c[5], d, a);
  }
  CrossSum(d, s);
}

// Writes eight normals, or the first `count` of them.
inline void StoreNormals(const __m256 s[3], float* out, size_t count) {
  if (count >= kBlock) {
    StoreEight(s[0], s[1], s[2], out);
    return;
  }
  alignas(32) float last[3 * kBlock];
  StoreEight(s[0], s[1], s[2], last);
  std::copy(last, last + 3 * count, out);
}

// The eight normals of one half of block b.
inline void NormalsEight(const RingPlan& plan, size_t b, int half, const float* const axis[3], const float* const extra[3],
                         float* out, size_t n) {
  const RingBlock& rb = plan.block[b];
  const size_t v = b * RingBlock::kLanes + static_cast<size_t>(half) * kBlock;
  __m256 s[3];
  if (rb.plain) {
    PlainEight(axis, v, rb.source, s);
  } else if (rb.seamed) {
    SeamedEight(axis, v, rb, half, s);
  } else {
    __m256 c[6][3];
    CornersEight(plan, rb, v, half, axis, c);
    RingOfCorners(c, s);
    if (rb.extra)
      for (int a = 0; a < 3; ++a) s[a] = _mm256_add_ps(s[a], _mm256_loadu_ps(extra[a] + v));
  }
  NormalizeEight(s);
  StoreNormals(s, out + 3 * v, n - v);
}

template <bool kPress>
void RingLoop(const RingPlan& plan, const float* const axis[3], const float* const extra[3], Vec3* out, size_t n,
              const WaitingPress& press) {
  const PressConstants c(kPress ? *press.press : PendingPress{});
  for (size_t v = 0; v < n; v += kBlock) {
    if constexpr (kPress) {
      __m256 x = _mm256_loadu_ps(press.vx + v), y = _mm256_loadu_ps(press.vy + v), z = _mm256_loadu_ps(press.vz + v);
      PressEight(c, _mm256_loadu_ps(press.x + v), _mm256_loadu_ps(press.y + v), _mm256_loadu_ps(press.z + v), x, y, z);
      _mm256_storeu_ps(press.vx + v, x);
      _mm256_storeu_ps(press.vy + v, y);
      _mm256_storeu_ps(press.vz + v, z);
    }
    NormalsEight(plan, v / RingBlock::kLanes, static_cast<int>(v / kBlock % 2), axis, extra, &out[0].x, n);
  }
}

void RingNormals(const RingPlan& plan, const float* x, const float* y, const float* z, const float* ex,
                 const float* ey, const float* ez, Vec3* out, size_t n, const WaitingPress& press) {
  const float* const axis[3] = {x, y, z};
  const float* const extra[3] = {ex, ey, ez};
  if (press.press) RingLoop<true>(plan, axis, extra, out, n, press);
  else RingLoop<false>(plan, axis, extra, out, n, press);
}

const VertexKernels kAvx2{"avx2", Step, Press, WriteWithBounds, ExtraRings, RingSums, RingNormals};

// Sixteen lanes for the press, the spring step and the ring normals: on processors with
// AVX-512 the press's square roots and divisions, which bound it, cost about the same sixteen
// at a time as eight, and the other two gain from the wider blocks. The extra rings and their
// sums stay the AVX2 loops. The same operations in the same order: velocities stay bit for
// bit the same.
#define RR_WIDE __attribute__((target("avx512f")))

struct WideConstants {
  __m512 x, y, z, scale, gain;
  RR_WIDE explicit WideConstants(const PendingPress& p)
      : x(_mm512_set1_ps(p.point.x)), y(_mm512_set1_ps(p.point.y)), z(_mm512_set1_ps(p.point.z)),
        scale(_mm512_set1_ps(p.uniformScale)), gain(_mm512_set1_ps(p.gain)) {}
};

// PressEight's operations on sixteen vertices. (The zero-masked square root leaves no lane
// undefined, which the plain one does for the compiler.)
RR_WIDE inline void PressSixteen(const WideConstants& c, const float* px, const float* py, const float* pz, float* vx,
                                 float* vy, float* vz) {
  const __m512 one = _mm512_set1_ps(1.0f);
  const __m512 dx = _mm512_mul_ps(_mm512_sub_ps(_mm512_loadu_ps(px), c.x), c.scale);
  const __m512 dy = _mm512_mul_ps(_mm512_sub_ps(_mm512_loadu_ps(py), c.y), c.scale);
  const __m512 dz = _mm512_mul_ps(_mm512_sub_ps(_mm512_loadu_ps(pz), c.z), c.scale);
  const __m512 sq = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy)), _mm512_mul_ps(dz, dz));
  const __m512 m = _mm512_maskz_sqrt_ps(0xffff, sq);
  const __m512 has = _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(m, _mm512_set1_ps(1e-5f), _CMP_GT_OQ), one);
  const __m512 safe = _mm512_add_ps(m, _mm512_sub_ps(one, has));
  const __m512 k = _mm512_mul_ps(_mm512_div_ps(c.gain, _mm512_mul_ps(_mm512_add_ps(one, sq), safe)), has);
  _mm512_storeu_ps(vx, _mm512_add_ps(_mm512_loadu_ps(vx), _mm512_mul_ps(dx, k)));
  _mm512_storeu_ps(vy, _mm512_add_ps(_mm512_loadu_ps(vy), _mm512_mul_ps(dy, k)));
  _mm512_storeu_ps(vz, _mm512_add_ps(_mm512_loadu_ps(vz), _mm512_mul_ps(dz, k)));
}

// Sixteen at a time; an odd last block of eight goes through the AVX2 loop.
RR_WIDE void WidePress(size_t blocks, const float* __restrict px, const float* __restrict py,
                       const float* __restrict pz, float* __restrict vx, float* __restrict vy, float* __restrict vz,
                       const PendingPress& press) {
  const WideConstants c(press);
  size_t i = 0;
  for (; i + 2 * kBlock <= blocks * kBlock; i += 2 * kBlock)
    PressSixteen(c, px + i, py + i, pz + i, vx + i, vy + i, vz + i);
  if (i < blocks * kBlock) Press(1, px + i, py + i, pz + i, vx + i, vy + i, vz + i, press);
}

// The first and the last eight lanes. (The zero-masked forms of the intrinsics leave no
// lane undefined, which the plain ones do for the compiler.)
RR_WIDE inline __m256 Half(__m512 v, int high) {
  return _mm256_castpd_ps(high ? _mm512_maskz_extractf64x4_pd(0xff, _mm512_castps_pd(v), 1)
                               : _mm512_maskz_extractf64x4_pd(0xff, _mm512_castps_pd(v), 0));
}
RR_WIDE inline __m256 Low(__m512 v) { return Half(v, 0); }
RR_WIDE inline __m256 High(__m512 v) { return Half(v, 1); }

// StoreEight for sixteen vectors: each of the three registers written takes its x and y
// values in one two-source permutation and its z values in a second.
RR_WIDE inline void StoreSixteen(__m512 x, __m512 y, __m512 z, float* out) {
  const __m512i xy[3] = {_mm512_setr_epi32(0, 16, 0, 1, 17, 0, 2, 18, 0, 3, 19, 0, 4, 20, 0, 5),
                         _mm512_setr_epi32(21, 0, 6, 22, 0, 7, 23, 0, 8, 24, 0, 9, 25, 0, 10, 26),
                         _mm512_setr_epi32(0, 11, 27, 0, 12, 28, 0, 13, 29, 0, 14, 30, 0, 15, 31, 0)};
  const __m512i withZ[3] = {_mm512_setr_epi32(0, 1, 16, 3, 4, 17, 6, 7, 18, 9, 10, 19, 12, 13, 20, 15),
                            _mm512_setr_epi32(0, 21, 2, 3, 22, 5, 6, 23, 8, 9, 24, 11, 12, 25, 14, 15),
                            _mm512_setr_epi32(26, 1, 2, 27, 4, 5, 28, 7, 8, 29, 10, 11, 30, 13, 14, 31)};
  for (int j = 0; j < 3; ++j)
    _mm512_storeu_ps(out + 16 * j, _mm512_permutex2var_ps(_mm512_permutex2var_ps(x, xy[j], y), withZ[j], z));
}

// The spring step sixteen at a time (StepEight's operations), an odd last block eight wide.
// Here the wider loop does pay: about a fifth off the step.
template <bool kWrite, bool kUnitScale>
RR_WIDE void WideStepLoop(size_t blocks, const AxisArrays axes[3], const SpringStep& s, Vec3* out, size_t n,
                          Vec3& lo, Vec3& hi) {
  const __m512 scale = _mm512_set1_ps(s.uniformScale), spring = _mm512_set1_ps(s.springForce);
  const __m512 step = _mm512_set1_ps(s.dt), kept = _mm512_set1_ps(s.keep), moved = _mm512_set1_ps(s.move);
  const size_t count = blocks * kBlock, written = kWrite ? n / kBlock * kBlock : 0;  // entries that go out whole
  float* __restrict f = kWrite ? &out[0].x : nullptr;
  const float* __restrict rest[3] = {axes[0].rest, axes[1].rest, axes[2].rest};
  float* __restrict pos[3] = {axes[0].pos, axes[1].pos, axes[2].pos};
  float* __restrict vel[3] = {axes[0].vel, axes[1].vel, axes[2].vel};
  __m512 wideLo[3], wideHi[3];
  for (int a = 0; a < 3; ++a) wideLo[a] = _mm512_set1_ps(INFINITY), wideHi[a] = _mm512_set1_ps(-INFINITY);
  const size_t whole = written / (2 * kBlock) * (2 * kBlock);  // entries whose sixteen all go out
  size_t i = 0;
  for (; i + 2 * kBlock <= count; i += 2 * kBlock) {
    __m512 p[3];
    for (int a = 0; a < 3; ++a) {
      p[a] = _mm512_loadu_ps(pos[a] + i);
      __m512 d = _mm512_sub_ps(p[a], _mm512_loadu_ps(rest[a] + i));
      if constexpr (!kUnitScale) d = _mm512_mul_ps(d, scale);
      __m512 w = _mm512_sub_ps(_mm512_loadu_ps(vel[a] + i), _mm512_mul_ps(_mm512_mul_ps(d, spring), step));
      w = _mm512_mul_ps(w, kept);
      _mm512_storeu_ps(vel[a] + i, w);
      p[a] = _mm512_add_ps(p[a], _mm512_mul_ps(w, moved));
      _mm512_storeu_ps(pos[a] + i, p[a]);
      if (kWrite && i < whole) {
        wideLo[a] = _mm512_maskz_min_ps(0xffff, wideLo[a], p[a]);
        wideHi[a] = _mm512_maskz_max_ps(0xffff, wideHi[a], p[a]);
      }
    }
    if (kWrite && i < whole) StoreSixteen(p[0], p[1], p[2], f + 3 * i);
  }
  if (i < count) {  // an odd last block, eight wide
    __m256 p[3];
    StepEight<kUnitScale>(SpringArrays(axes, s), i, p);
  }
  if constexpr (!kWrite) return;
  // The blocks of eight not yet written (the sixteen that held the first of them again,
  // which the step above has already moved, so only their box and upload follow).
  Box box;
  for (int a = 0; a < 3; ++a) {
    box.lo[a] = _mm256_min_ps(Low(wideLo[a]), High(wideLo[a]));
    box.hi[a] = _mm256_max_ps(Low(wideHi[a]), High(wideHi[a]));
  }
  for (size_t j = whole; j < written; j += kBlock) {
    const __m256 p[3] = {_mm256_loadu_ps(pos[0] + j), _mm256_loadu_ps(pos[1] + j), _mm256_loadu_ps(pos[2] + j)};
    box.Add(p);
    StoreEight(p[0], p[1], p[2], f + 3 * j);
  }
  box.Finish(axes[0].pos, axes[1].pos, axes[2].pos, out, written, n, lo, hi);
}

RR_WIDE void WideStep(size_t blocks, const AxisArrays axes[3], const PendingPress* press, const SpringStep& s,
                      Vec3* out, size_t n, Vec3& lo, Vec3& hi) {
  if (press) WidePress(blocks, axes[0].pos, axes[1].pos, axes[2].pos, axes[0].vel, axes[1].vel, axes[2].vel, *press);
  const bool unit = s.uniformScale == 1.0f;
  if (out && unit) WideStepLoop<true, true>(blocks, axes, s, out, n, lo, hi);
  else if (out) WideStepLoop<true, false>(blocks, axes, s, out, n, lo, hi);
  else if (unit) WideStepLoop<false, true>(blocks, axes, s, out, n, lo, hi);
  else WideStepLoop<false, false>(blocks, axes, s, out, n, lo, hi);
}

// NormalizeEight's steps on sixteen, from AVX-512's finer estimate of the inverse length.
RR_WIDE inline void NormalizeSixteen(__m512 v[3]) {
  const __m512 tiny = _mm512_set1_ps(1e-10f);  // (1e-5)²
  const __m512 sq = _mm512_fmadd_ps(v[0], v[0], _mm512_fmadd_ps(v[1], v[1], _mm512_mul_ps(v[2], v[2])));
  const __mmask16 keep = _mm512_cmp_ps_mask(sq, tiny, _CMP_GT_OQ);
  __m512 r = _mm512_maskz_rsqrt14_ps(keep, sq);
  r = _mm512_mul_ps(r, _mm512_fnmadd_ps(_mm512_mul_ps(_mm512_set1_ps(0.5f), sq), _mm512_mul_ps(r, r),
                                        _mm512_set1_ps(1.5f)));
  for (int a = 0; a < 3; ++a) v[a] = _mm512_mul_ps(v[a], r);
}

// CrossSum and Diagonals sixteen wide.
RR_WIDE inline void WideCrossSum(const __m512 d[4][3], __m512 s[3]) {
  s[0] = _mm512_fnmadd_ps(d[2][2], d[3][1], _mm512_fmadd_ps(d[2][1], d[3][2], _mm512_fmsub_ps(d[0][1], d[1][2], _mm512_mul_ps(d[0][2], d[1][1]))));
  s[1] = _mm512_fnmadd_ps(d[2][0], d[3][2], _mm512_fmadd_ps(d[2][2], d[3][0], _mm512_fmsub_ps(d[0][2], d[1][0], _mm512_mul_ps(d[0][0], d[1][2]))));
  s[2] = _mm512_fnmadd_ps(d[2][1], d[3][0], _mm512_fmadd_ps(d[2][0], d[3][1], _mm512_fmsub_ps(d[0][0], d[1][1], _mm512_mul_ps(d[0][1], d[1][0]))));
}

RR_WIDE inline void WideDiagonals(const __m512 c[6], __m512 d[4][3], int a) {
  d[0][a] = _mm512_sub_ps(c[2], c[0]);
  d[1][a] = _mm512_sub_ps(c[3], c[1]);
  d[2][a] = _mm512_sub_ps(c[5], c[3]);
  d[3][a] = _mm512_sub_ps(c[0], c[4]);
}

// One corner of the lanes in `lanes` from its source, the others kept from `c`. (Masked loads
// read nothing for the other lanes, so the offset may reach outside the arrays for them.)
RR_WIDE inline __m512 WideSource(__m512 c, const float* axis, size_t v, int32_t source, bool fixed, __mmask16 lanes) {
  if (fixed) return _mm512_mask_mov_ps(c, lanes, _mm512_set1_ps(axis[source]));
  return _mm512_mask_loadu_ps(c, lanes, axis + (static_cast<std::ptrdiff_t>(v) + source));
}

// CornerEight sixteen wide.
template <int k>
RR_WIDE inline void WideCorner(const RingPlan& plan, const RingBlock& b, const RingPatch*& patch, size_t v,
                               const float* const axis[3], __m512 c[3]) {
  const RingPatch* end = patch + b.patches[k];
  if (b.gathered >> k & 1) {
    const __m512i i = _mm512_loadu_si512(plan.ring + k * plan.stride + v);
    // (The masked form leaves no lane undefined, which the plain one does for the compiler.)
    for (int a = 0; a < 3; ++a) c[a] = _mm512_mask_i32gather_ps(_mm512_setzero_ps(), 0xffff, i, axis[a], 4);
  } else if (b.whole >> k & 1) {
    for (int a = 0; a < 3; ++a) c[a] = _mm512_loadu_ps(axis[a] + (static_cast<std::ptrdiff_t>(v) + b.source[k]));
  } else {
    for (int a = 0; a < 3; ++a)
      c[a] = WideSource(_mm512_setzero_ps(), axis[a], v, b.source[k], b.fixed >> k & 1, b.lanes[k]);
  }
  for (; patch < end; ++patch)
    for (int a = 0; a < 3; ++a) c[a] = WideSource(c[a], axis[a], v, patch->source, patch->fixed, patch->lanes);
}

RR_WIDE inline void WideCorners(const RingPlan& plan, const RingBlock& b, size_t v, const float* const axis[3],
                                __m512 c[6][3]) {
  const RingPatch* patch = plan.patch + b.firstPatch;
  WideCorner<0>(plan, b, patch, v, axis, c[0]);
  WideCorner<1>(plan, b, patch, v, axis, c[1]);
  WideCorner<2>(plan, b, patch, v, axis, c[2]);
  WideCorner<3>(plan, b, patch, v, axis, c[3]);
  WideCorner<4>(plan, b, patch, v, axis, c[4]);
  WideCorner<5>(plan, b, patch, v, axis, c[5]);
}

// The normals sixteen at a time: a plain block loads each corner at its offset, the others
// through their masks, patches and gathers.
RR_WIDE void WideRingNormals(const RingPlan& plan, const float* x, const float* y, const float* z, const float* ex,
                             const float* ey, const float* ez, Vec3* out, size_t n, const WaitingPress& press) {
  // A press handed over goes first, as a loop of its own (with AVX-512 that is no slower).
  if (press.press)
    WidePress((n + kBlock - 1) / kBlock, press.x, press.y, press.z, press.vx, press.vy, press.vz, *press.press);
  const float* const axis[3] = {x, y, z};
  const float* const extra[3] = {ex, ey, ez};
  float* __restrict o = &out[0].x;
  for (size_t v = 0, b = 0; v < n; v += RingBlock::kLanes, ++b) {
    const RingBlock& rb = plan.block[b];
    __m512 d[4][3], s[3];
    if (rb.plain) {
      for (int a = 0; a < 3; ++a) {
        const float* p = axis[a] + v;
        const __m512 c[6] = {_mm512_loadu_ps(p + rb.source[0]), _mm512_loadu_ps(p + rb.source[1]),
                             _mm512_loadu_ps(p + rb.source[2]), _mm512_loadu_ps(p + rb.source[3]),
                             _mm512_loadu_ps(p + rb.source[4]), _mm512_loadu_ps(p + rb.source[5])};
        WideDiagonals(c, d, a);
      }
      WideCrossSum(d, s);
    } else if (rb.seamed) {
      for (int a = 0; a < 3; ++a) {
        const float* p = axis[a] + v;
        __m512 c[6];
        for (int k = 0; k < 6; ++k)
          c[k] = _mm512_mask_loadu_ps(_mm512_loadu_ps(p + rb.source[k]), rb.seamLanes[k], p + rb.seam[k]);
        WideDiagonals(c, d, a);
      }
      WideCrossSum(d, s);
    } else {
      __m512 c[6][3];
      WideCorners(plan, rb, v, axis, c);
      for (int a = 0; a < 3; ++a) {
        const __m512 axisCorners[6] = {c[0][a], c[1][a], c[2][a], c[3][a], c[4][a], c[5][a]};
        WideDiagonals(axisCorners, d, a);
      }
      WideCrossSum(d, s);
      if (rb.extra)
        for (int a = 0; a < 3; ++a) s[a] = _mm512_add_ps(s[a], _mm512_loadu_ps(extra[a] + v));
    }
    NormalizeSixteen(s);
    if (v + RingBlock::kLanes <= n) {
      StoreSixteen(s[0], s[1], s[2], o + 3 * v);
    } else {
      alignas(64) float last[3 * RingBlock::kLanes];
      StoreSixteen(s[0], s[1], s[2], last);
      std::copy(last, last + 3 * (n - v), o + 3 * v);
    }
  }
}

const VertexKernels kAvx512 = [] {
  VertexKernels k = kAvx2;
  k.name = "avx512";
  k.step = WideStep;
  k.press = WidePress;
  k.ringNormals = WideRingNormals;
  return k;
}();

}  // namespace

const VertexKernels* VertexKernels::Avx512() {
  return VertexKernels::Avx2() && __builtin_cpu_supports("avx512f") ? &kAvx512 : nullptr;
}

const VertexKernels* VertexKernels::Avx2() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? &kAvx2 : nullptr;
}

const VertexKernels* VertexKernels::Simd128() { return nullptr; }
