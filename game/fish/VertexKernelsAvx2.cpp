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

// u x v of eight pairs of edges given as columns. Normals need not match the portable build
// bit for bit, so they use fused multiply-adds.
inline void CrossOfEdges(const __m256 u[3], const __m256 v[3], __m256 n[3]) {
  n[0] = _mm256_fmsub_ps(u[1], v[2], _mm256_mul_ps(u[2], v[1]));
  n[1] = _mm256_fmsub_ps(u[2], v[0], _mm256_mul_ps(u[0], v[2]));
  n[2] = _mm256_fmsub_ps(u[0], v[1], _mm256_mul_ps(u[1], v[0]));
}

inline void Edge(const __m256 from[3], const __m256 to[3], __m256 e[3]) {
  for (int a = 0; a < 3; ++a) e[a] = _mm256_sub_ps(to[a], from[a]);
}

// (b - a) x (c - a) of eight triangles whose corners are given as columns.
inline void CrossEight(const __m256 a[3], const __m256 b[3], const __m256 c[3], __m256 n[3]) {
  __m256 u[3], v[3];
  Edge(a, b, u);
  Edge(a, c, v);
  CrossOfEdges(u, v, n);
}

inline void Load(const float* x, const float* y, const float* z, size_t i, __m256 p[3]) {
  p[0] = _mm256_loadu_ps(x + i);
  p[1] = _mm256_loadu_ps(y + i);
  p[2] = _mm256_loadu_ps(z + i);
}

// The positions of one corner of eight loose triangles, loaded as their indices run.
inline void Corner(const float* x, const float* y, const float* z, const uint32_t* index, uint8_t loads,
                   __m256 p[3]) {
  switch (loads) {
    case LooseLoads::kConsecutive:
      Load(x, y, z, index[0], p);
      return;
    case LooseLoads::kSame:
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

void LooseFaces(size_t blocks, const uint32_t* a, const uint32_t* b, const uint32_t* c, const uint8_t* loads,
                const float* x, const float* y, const float* z, float* __restrict faces) {
  for (size_t k = 0; k < blocks; ++k) {
    const size_t t = k * kBlock;
    __m256 pa[3], pb[3], pc[3], n[3];
    Corner(x, y, z, a + t, LooseLoads::Corner(loads[k], 0), pa);
    Corner(x, y, z, b + t, LooseLoads::Corner(loads[k], 1), pb);
    Corner(x, y, z, c + t, LooseLoads::Corner(loads[k], 2), pc);
    CrossEight(pa, pb, pc, n);
    StoreEightPadded(n[0], n[1], n[2], faces + 4 * t);
  }
}

// A face's three axes in one four-lane add: the same additions, in the same order, as the
// portable loop makes one axis at a time.
void LooseSums(size_t count, const uint32_t* vertices, const uint32_t* start, const uint32_t* triangles,
               const float* faces, float* __restrict ex, float* __restrict ey, float* __restrict ez) {
  for (size_t k = 0; k < count; ++k) {
    __m128 s = _mm_setzero_ps();
    for (uint32_t i = start[k]; i < start[k + 1]; ++i) s = _mm_add_ps(s, _mm_loadu_ps(faces + 4 * size_t(triangles[i])));
    alignas(16) float sum[4];
    _mm_store_ps(sum, s);
    const uint32_t v = vertices[k];
    ex[v] = sum[0], ey[v] = sum[1], ez[v] = sum[2];
  }
}

// Clears the lanes of slots without a face of the family (most blocks hold eight).
inline void Mask(uint8_t mask, __m256 n[3]) {
  if (mask == 0xff) return;
  const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  const __m256i lanes = _mm256_and_si256(_mm256_set1_epi32(mask), bits);
  const __m256 has = _mm256_castsi256_ps(_mm256_cmpeq_epi32(lanes, bits));
  for (int a = 0; a < 3; ++a) n[a] = _mm256_and_ps(n[a], has);
}

inline bool Holds(const FamilyFaces& f, size_t block) { return block >= f.firstBlock && block < f.endBlock; }

inline void Store(const FamilyFaces& f, size_t o, const __m256 n[3]) {
  _mm256_storeu_ps(f.x + o, n[0]);
  _mm256_storeu_ps(f.y + o, n[1]);
  _mm256_storeu_ps(f.z + o, n[2]);
}

// One block of one family's slots: block `block`, stored at entry o of its window.
inline void FamilyBlock(size_t block, size_t o, const float* x, const float* y, const float* z,
                        const FamilyFaces& f) {
  __m256 n[3] = {_mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps()};
  if (Holds(f, block)) {
    const size_t a = block * kBlock;
    __m256 pa[3], pb[3], pc[3];
    Load(x, y, z, a, pa);
    Load(x, y, z, a + static_cast<size_t>(f.toB), pb);
    Load(x, y, z, a + static_cast<size_t>(f.toC), pc);
    CrossEight(pa, pb, pc, n);
    Mask(f.blockMask[block], n);
  }
  Store(f, o, n);
}

void FamilyFacesOf(size_t first, size_t blocks, const float* x, const float* y, const float* z,
                   const FamilyFaces& f) {
  for (size_t k = 0; k < blocks; ++k) FamilyBlock(first + k, k * kBlock, x, y, z, f);
}

// f's faces (b - a) x (s - a) and g's (s - a) x (c - a) share s = a + f.toC = a + g.toB: the
// same subtraction as in two passes, made once, so the faces come out the same.
// (The families are copied to locals so that the stores of the loop do not make the
// compiler read their fields again.)
void FamilyPairFaces(size_t first, size_t blocks, const float* x, const float* y, const float* z,
                     const FamilyFaces& familyF, const FamilyFaces& familyG) {
  const FamilyFaces f = familyF, g = familyG;
  for (size_t k = 0; k < blocks; ++k) {
    const size_t block = first + k, o = k * kBlock;
    if (!Holds(f, block) || !Holds(g, block)) {
      FamilyBlock(block, o, x, y, z, f);
      FamilyBlock(block, o, x, y, z, g);
      continue;
    }
    const size_t a = block * kBlock;
    __m256 pa[3], p[3], shared[3], u[3], nf[3], ng[3];
    Load(x, y, z, a, pa);
    Load(x, y, z, a + static_cast<size_t>(f.toC), p);
    Edge(pa, p, shared);
    Load(x, y, z, a + static_cast<size_t>(f.toB), p);
    Edge(pa, p, u);
    CrossOfEdges(u, shared, nf);
    Load(x, y, z, a + static_cast<size_t>(g.toC), p);
    Edge(pa, p, u);
    CrossOfEdges(shared, u, ng);
    Mask(f.blockMask[block], nf);
    Mask(g.blockMask[block], ng);
    Store(f, o, nf);
    Store(g, o, ng);
  }
}

// The faces of one family around vertex i: slots i, i - toB and i - toC.
inline __m256 Three(const float* s, size_t i, size_t toB, size_t toC) {
  return _mm256_add_ps(_mm256_add_ps(_mm256_loadu_ps(s + i), _mm256_loadu_ps(s + i - toB)),
                       _mm256_loadu_ps(s + i - toC));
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

// The family sums of one block: kFamilies of them when known at compile time (the fish has
// two), otherwise `count`. The windows are read through locals so that the stores of the
// loop do not make the compiler reload them.
template <size_t kFamilies>
struct FamilySums {
  const float* x[kFamilies ? kFamilies : kMaximumFamilies];
  const float* y[kFamilies ? kFamilies : kMaximumFamilies];
  const float* z[kFamilies ? kFamilies : kMaximumFamilies];
  size_t toB[kFamilies ? kFamilies : kMaximumFamilies], toC[kFamilies ? kFamilies : kMaximumFamilies];
  size_t count;
  FamilySums(const FamilyWindow* families, size_t familyCount) : count(kFamilies ? kFamilies : familyCount) {
    for (size_t k = 0; k < count; ++k) {
      x[k] = families[k].x, y[k] = families[k].y, z[k] = families[k].z;
      toB[k] = static_cast<size_t>(families[k].toB), toC[k] = static_cast<size_t>(families[k].toC);
    }
  }
  void Sum(size_t i, __m256 s[3]) const {
    s[0] = s[1] = s[2] = _mm256_setzero_ps();
    for (size_t k = 0; k < (kFamilies ? kFamilies : count); ++k) {
      const __m256 fx = Three(x[k], i, toB[k], toC[k]), fy = Three(y[k], i, toB[k], toC[k]),
                   fz = Three(z[k], i, toB[k], toC[k]);
      if (k == 0) {
        s[0] = fx, s[1] = fy, s[2] = fz;
      } else {
        s[0] = _mm256_add_ps(s[0], fx), s[1] = _mm256_add_ps(s[1], fy), s[2] = _mm256_add_ps(s[2], fz);
      }
    }
  }
};

template <bool kPress, size_t kFamilies>
void TileNormalsLoop(size_t blocks, const FamilyWindow* families, size_t familyCount, const uint8_t* extraBlocks,
                     const float* ex, const float* ey, const float* ez, Vec3* out, size_t n, const TilePress& press) {
  const PressConstants c(kPress ? *press.press : PendingPress{});
  const FamilySums<kFamilies> sums(families, familyCount);
  const float* __restrict px = press.x;
  const float* __restrict py = press.y;
  const float* __restrict pz = press.z;
  float* __restrict vx = press.vx;
  float* __restrict vy = press.vy;
  float* __restrict vz = press.vz;
  float* __restrict o = &out[0].x;
  for (size_t i = 0; i < blocks * kBlock && i < n; i += kBlock) {
    if constexpr (kPress) {
      __m256 x = _mm256_loadu_ps(vx + i), y = _mm256_loadu_ps(vy + i), z = _mm256_loadu_ps(vz + i);
      PressEight(c, _mm256_loadu_ps(px + i), _mm256_loadu_ps(py + i), _mm256_loadu_ps(pz + i), x, y, z);
      _mm256_storeu_ps(vx + i, x);
      _mm256_storeu_ps(vy + i, y);
      _mm256_storeu_ps(vz + i, z);
    }
    __m256 s[3];
    sums.Sum(i, s);
    if (extraBlocks[i / kBlock]) {
      s[0] = _mm256_add_ps(s[0], _mm256_loadu_ps(ex + i));
      s[1] = _mm256_add_ps(s[1], _mm256_loadu_ps(ey + i));
      s[2] = _mm256_add_ps(s[2], _mm256_loadu_ps(ez + i));
    }
    NormalizeEight(s);
    if (i + kBlock <= n) {
      StoreEight(s[0], s[1], s[2], o + 3 * i);
    } else {
      alignas(32) float last[3 * kBlock];
      StoreEight(s[0], s[1], s[2], last);
      std::copy(last, last + 3 * (n - i), o + 3 * i);
    }
  }
}

template <bool kPress>
void TileNormalsOf(size_t blocks, const FamilyWindow* families, size_t familyCount, const uint8_t* extraBlocks,
                   const float* ex, const float* ey, const float* ez, Vec3* out, size_t n, const TilePress& press) {
  if (familyCount == 2)
    TileNormalsLoop<kPress, 2>(blocks, families, familyCount, extraBlocks, ex, ey, ez, out, n, press);
  else
    TileNormalsLoop<kPress, 0>(blocks, families, familyCount, extraBlocks, ex, ey, ez, out, n, press);
}

void TileNormals(size_t blocks, const FamilyWindow* families, size_t familyCount, const uint8_t* extraBlocks,
                 const float* ex, const float* ey, const float* ez, Vec3* out, size_t n, const TilePress& press) {
  if (press.press) TileNormalsOf<true>(blocks, families, familyCount, extraBlocks, ex, ey, ez, out, n, press);
  else TileNormalsOf<false>(blocks, families, familyCount, extraBlocks, ex, ey, ez, out, n, press);
}

const VertexKernels kAvx2{"avx2",    Step,          Press,           WriteWithBounds, LooseFaces,
                          LooseSums, FamilyFacesOf, FamilyPairFaces, TileNormals};

// Sixteen lanes for the press, the spring step and the sums of the normals: on processors
// with AVX-512 the press's square roots and divisions, which bound it, cost about the same
// sixteen at a time as eight, and the other two gain a fifth and a twentieth. The faces,
// mostly fused multiply-adds, ran slower sixteen wide (measured), so they and the loose
// triangles stay the AVX2 loops. The same operations in the same order: velocities stay bit for bit the same.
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

RR_WIDE inline __m512 WideThree(const float* s, size_t i, size_t toB, size_t toC) {
  return _mm512_add_ps(_mm512_add_ps(_mm512_loadu_ps(s + i), _mm512_loadu_ps(s + i - toB)),
                       _mm512_loadu_ps(s + i - toC));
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

// The normals sixteen at a time, the blocks of eight left over eight wide; a press handed
// over goes first, as a loop of its own.
template <size_t kFamilies>
RR_WIDE void WideTileNormalsLoop(size_t blocks, const FamilyWindow* families, size_t familyCount,
                                 const uint8_t* extraBlocks, const float* ex, const float* ey, const float* ez,
                                 Vec3* out, size_t n) {
  const FamilySums<kFamilies> sums(families, familyCount);
  const size_t whole = std::min(blocks * kBlock, n) / (2 * kBlock) * (2 * kBlock);
  float* __restrict o = &out[0].x;
  for (size_t i = 0; i < whole; i += 2 * kBlock) {
    __m512 s[3] = {_mm512_setzero_ps(), _mm512_setzero_ps(), _mm512_setzero_ps()};
    for (size_t k = 0; k < (kFamilies ? kFamilies : sums.count); ++k) {
      s[0] = _mm512_add_ps(s[0], WideThree(sums.x[k], i, sums.toB[k], sums.toC[k]));
      s[1] = _mm512_add_ps(s[1], WideThree(sums.y[k], i, sums.toB[k], sums.toC[k]));
      s[2] = _mm512_add_ps(s[2], WideThree(sums.z[k], i, sums.toB[k], sums.toC[k]));
    }
    if (extraBlocks[i / kBlock] | extraBlocks[i / kBlock + 1]) {
      s[0] = _mm512_add_ps(s[0], _mm512_loadu_ps(ex + i));
      s[1] = _mm512_add_ps(s[1], _mm512_loadu_ps(ey + i));
      s[2] = _mm512_add_ps(s[2], _mm512_loadu_ps(ez + i));
    }
    NormalizeSixteen(s);
    StoreSixteen(s[0], s[1], s[2], o + 3 * i);
  }
  if (whole >= blocks * kBlock || whole >= n) return;
  FamilyWindow rest[kMaximumFamilies];
  for (size_t k = 0; k < familyCount; ++k)
    rest[k] = {families[k].x + whole, families[k].y + whole, families[k].z + whole, families[k].toB, families[k].toC};
  TileNormals(blocks - whole / kBlock, rest, familyCount, extraBlocks + whole / kBlock, ex + whole, ey + whole,
              ez + whole, out + whole, n - whole, TilePress{});
}

RR_WIDE void WideTileNormals(size_t blocks, const FamilyWindow* families, size_t familyCount,
                             const uint8_t* extraBlocks, const float* ex, const float* ey, const float* ez, Vec3* out,
                             size_t n, const TilePress& press) {
  if (press.press) WidePress(blocks, press.x, press.y, press.z, press.vx, press.vy, press.vz, *press.press);
  if (familyCount == 2) WideTileNormalsLoop<2>(blocks, families, familyCount, extraBlocks, ex, ey, ez, out, n);
  else WideTileNormalsLoop<0>(blocks, families, familyCount, extraBlocks, ex, ey, ez, out, n);
}

const VertexKernels kAvx512 = [] {
  VertexKernels k = kAvx2;
  k.name = "avx512";
  k.step = WideStep;
  k.press = WidePress;
  k.tileNormals = WideTileNormals;
  return k;
}();

}  // namespace

const VertexKernels* VertexKernels::Avx512() {
  return VertexKernels::Avx2() && __builtin_cpu_supports("avx512f") ? &kAvx512 : nullptr;
}

const VertexKernels* VertexKernels::Avx2() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? &kAvx2 : nullptr;
}
