// The grinding loops for the browser, four vertices at a time in WebAssembly's 128-bit SIMD.
// This file alone is compiled with -msimd128 (browser builds only), so the rest of the
// module keeps its scalar code. The instructions have no fused multiply-add, and their
// square root and division round as the scalar ones do: every result, normals included,
// follows the portable loops operation by operation and comes out bit for bit the same, so
// a seeded run in the browser stays the desktop's run.
#include <wasm_simd128.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;
constexpr size_t kLanes = RingBlock::kLanes;

inline v128_t Load(const float* p) { return wasm_v128_load(p); }
inline void Store(float* p, v128_t v) { wasm_v128_store(p, v); }

// PressGain, four at a time.
inline v128_t Gain(v128_t dx, v128_t dy, v128_t dz, v128_t gain) {
  const v128_t one = wasm_f32x4_splat(1.0f);
  const v128_t sq = wasm_f32x4_add(wasm_f32x4_add(wasm_f32x4_mul(dx, dx), wasm_f32x4_mul(dy, dy)), wasm_f32x4_mul(dz, dz));
  const v128_t m = wasm_f32x4_sqrt(sq);
  const v128_t has = wasm_v128_and(wasm_f32x4_gt(m, wasm_f32x4_splat(1e-5f)), one);
  const v128_t safe = wasm_f32x4_add(m, wasm_f32x4_sub(one, has));
  return wasm_f32x4_mul(wasm_f32x4_div(gain, wasm_f32x4_mul(wasm_f32x4_add(one, sq), safe)), has);
}

void Press(size_t blocks, const float* __restrict px, const float* __restrict py, const float* __restrict pz,
           float* __restrict vx, float* __restrict vy, float* __restrict vz, const PendingPress& press) {
  const v128_t x0 = wasm_f32x4_splat(press.point.x), y0 = wasm_f32x4_splat(press.point.y);
  const v128_t z0 = wasm_f32x4_splat(press.point.z), scale = wasm_f32x4_splat(press.uniformScale);
  const v128_t gain = wasm_f32x4_splat(press.gain);
  for (size_t i = 0; i < blocks * kBlock; i += 4) {
    const v128_t dx = wasm_f32x4_mul(wasm_f32x4_sub(Load(px + i), x0), scale);
    const v128_t dy = wasm_f32x4_mul(wasm_f32x4_sub(Load(py + i), y0), scale);
    const v128_t dz = wasm_f32x4_mul(wasm_f32x4_sub(Load(pz + i), z0), scale);
    const v128_t k = Gain(dx, dy, dz, gain);
    Store(vx + i, wasm_f32x4_add(Load(vx + i), wasm_f32x4_mul(dx, k)));
    Store(vy + i, wasm_f32x4_add(Load(vy + i), wasm_f32x4_mul(dy, k)));
    Store(vz + i, wasm_f32x4_add(Load(vz + i), wasm_f32x4_mul(dz, k)));
  }
}

// Stores four vectors given as columns (x0..x3, y0..y3, z0..z3) as twelve floats.
inline void StoreFour(v128_t x, v128_t y, v128_t z, float* out) {
  const v128_t xy = wasm_i32x4_shuffle(x, y, 0, 4, 1, 5);        // x0 y0 x1 y1
  const v128_t yz = wasm_i32x4_shuffle(y, z, 1, 5, 2, 6);        // y1 z1 y2 z2
  const v128_t xyHigh = wasm_i32x4_shuffle(x, y, 3, 7, 3, 7);    // x3 y3 x3 y3
  wasm_v128_store(out, wasm_i32x4_shuffle(xy, z, 0, 1, 4, 2));          // x0 y0 z0 x1
  wasm_v128_store(out + 4, wasm_i32x4_shuffle(yz, x, 0, 1, 6, 2));      // y1 z1 x2 y2
  wasm_v128_store(out + 8, wasm_i32x4_shuffle(z, xyHigh, 2, 4, 5, 3));  // z2 x3 y3 z3
}

// The box of four vertices at a time, one lane per vertex position in its group. The
// pseudo-minimum and -maximum are std::min and std::max lane by lane (b < a ? b : a).
struct Box {
  v128_t lo[3], hi[3];
  Box() {
    for (int a = 0; a < 3; ++a) {
      lo[a] = wasm_f32x4_splat(INFINITY);
      hi[a] = wasm_f32x4_splat(-INFINITY);
    }
  }
  void Add(const v128_t p[3]) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = wasm_f32x4_pmin(lo[a], p[a]);
      hi[a] = wasm_f32x4_pmax(hi[a], p[a]);
    }
  }
  // The lanes folded into one box, then the vertices from `i` to n, which fill no group.
  void Finish(const float* x, const float* y, const float* z, Vec3* out, size_t i, size_t n, Vec3& outLo,
              Vec3& outHi) const {
    float f[6][4];
    for (int a = 0; a < 3; ++a) {
      Store(f[a], lo[a]);
      Store(f[3 + a], hi[a]);
    }
    float b[6];
    for (int k = 0; k < 6; ++k) b[k] = k < 3 ? *std::min_element(f[k], f[k] + 4) : *std::max_element(f[k], f[k] + 4);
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
  for (; i + 4 <= n; i += 4) {
    const v128_t p[3] = {Load(x + i), Load(y + i), Load(z + i)};
    box.Add(p);
    StoreFour(p[0], p[1], p[2], f + 3 * i);
  }
  box.Finish(x, y, z, out, i, n, lo, hi);
}

// The spring step of every vertex, the three axes of four vertices at a time, with their
// upload and box in the same pass when `out` is given.
void Step(size_t blocks, const AxisArrays axes[3], const PendingPress* press, const SpringStep& s, Vec3* out,
          size_t n, Vec3& lo, Vec3& hi) {
  if (press) Press(blocks, axes[0].pos, axes[1].pos, axes[2].pos, axes[0].vel, axes[1].vel, axes[2].vel, *press);
  const v128_t scale = wasm_f32x4_splat(s.uniformScale), spring = wasm_f32x4_splat(s.springForce);
  const v128_t dt = wasm_f32x4_splat(s.dt), keep = wasm_f32x4_splat(s.keep), move = wasm_f32x4_splat(s.move);
  const size_t count = blocks * kBlock, written = out ? n / 4 * 4 : 0;  // entries that go out whole
  float* f = out ? &out[0].x : nullptr;
  Box box;
  for (size_t i = 0; i < count; i += 4) {
    v128_t p[3];
    for (int a = 0; a < 3; ++a) {
      p[a] = Load(axes[a].pos + i);
      const v128_t d = wasm_f32x4_mul(wasm_f32x4_sub(p[a], Load(axes[a].rest + i)), scale);
      v128_t v = wasm_f32x4_sub(Load(axes[a].vel + i), wasm_f32x4_mul(wasm_f32x4_mul(d, spring), dt));
      v = wasm_f32x4_mul(v, keep);
      Store(axes[a].vel + i, v);
      p[a] = wasm_f32x4_add(p[a], wasm_f32x4_mul(v, move));
      Store(axes[a].pos + i, p[a]);
    }
    if (i < written) {
      box.Add(p);
      StoreFour(p[0], p[1], p[2], f + 3 * i);
    }
  }
  if (out) box.Finish(axes[0].pos, axes[1].pos, axes[2].pos, out, written, n, lo, hi);
}

// The two cross products of the ring's quads, summed: (c2 - c0) x (c3 - c1) + (c5 - c3) x
// (c0 - c4), with c[k][a] axis a of corner k.
inline void RingOfCorners(const v128_t c[6][3], v128_t s[3]) {
  v128_t d[4][3];
  for (int a = 0; a < 3; ++a) {
    d[0][a] = wasm_f32x4_sub(c[2][a], c[0][a]);
    d[1][a] = wasm_f32x4_sub(c[3][a], c[1][a]);
    d[2][a] = wasm_f32x4_sub(c[5][a], c[3][a]);
    d[3][a] = wasm_f32x4_sub(c[0][a], c[4][a]);
  }
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, e = (a + 2) % 3;  // the cross product's other two axes
    s[a] = wasm_f32x4_add(wasm_f32x4_sub(wasm_f32x4_mul(d[0][b], d[1][e]), wasm_f32x4_mul(d[0][e], d[1][b])),
                          wasm_f32x4_sub(wasm_f32x4_mul(d[2][b], d[3][e]), wasm_f32x4_mul(d[2][e], d[3][b])));
  }
}

// Four entries of an axis through their indices (the instructions have no gather).
inline v128_t Gather(const float* axis, const int32_t* index) {
  return wasm_f32x4_make(axis[index[0]], axis[index[1]], axis[index[2]], axis[index[3]]);
}

void ExtraRings(size_t blocks, const int32_t* ring, size_t stride, const uint16_t*, const float* x, const float* y,
                const float* z, float* __restrict sums) {
  const float* const axis[3] = {x, y, z};
  const v128_t zero = wasm_f32x4_splat(0.0f);
  for (size_t j = 0; j < blocks * kBlock; j += 4) {
    v128_t c[6][3], s[3];
    for (size_t k = 0; k < 6; ++k)
      for (int a = 0; a < 3; ++a) c[k][a] = Gather(axis[a], ring + k * stride + j);
    RingOfCorners(c, s);
    // Four of (x, y, z, 0): the columns transposed.
    const v128_t xyLow = wasm_i32x4_shuffle(s[0], s[1], 0, 4, 1, 5), xyHigh = wasm_i32x4_shuffle(s[0], s[1], 2, 6, 3, 7);
    const v128_t zLow = wasm_i32x4_shuffle(s[2], zero, 0, 4, 1, 5), zHigh = wasm_i32x4_shuffle(s[2], zero, 2, 6, 3, 7);
    float* f = sums + 4 * j;
    Store(f, wasm_i32x4_shuffle(xyLow, zLow, 0, 1, 4, 5));
    Store(f + 4, wasm_i32x4_shuffle(xyLow, zLow, 2, 3, 6, 7));
    Store(f + 8, wasm_i32x4_shuffle(xyHigh, zHigh, 0, 1, 4, 5));
    Store(f + 12, wasm_i32x4_shuffle(xyHigh, zHigh, 2, 3, 6, 7));
  }
}

// A ring's three axes in one four-lane add: the same additions, in the same order, as the
// portable loop makes one axis at a time.
void RingSums(size_t count, const uint32_t* vertices, const uint32_t* start, const float* sums, float* __restrict ex,
              float* __restrict ey, float* __restrict ez) {
  for (size_t k = 0; k < count; ++k) {
    v128_t s = wasm_f32x4_splat(0.0f);
    for (uint32_t i = start[k]; i < start[k + 1]; ++i) s = wasm_f32x4_add(s, Load(sums + 4 * size_t(i)));
    const uint32_t v = vertices[k];
    ex[v] = wasm_f32x4_extract_lane(s, 0), ey[v] = wasm_f32x4_extract_lane(s, 1), ez[v] = wasm_f32x4_extract_lane(s, 2);
  }
}

// Corner k, axis a, of the four lanes from vertex v: at the block's offset where it has one
// (the lanes of its seam from their own indices), else through the ring's indices.
inline v128_t CornerFour(const RingPlan& plan, const RingBlock& b, size_t v, unsigned group, size_t k,
                         const float* axis) {
  const int32_t* ring = plan.ring + k * plan.stride + v + 4 * group;
  if (!b.plain && !b.seamed) return Gather(axis, ring);
  const float* from = axis + (static_cast<std::ptrdiff_t>(v + 4 * group) + b.source[k]);
  const unsigned seam = b.seamed ? (b.seamLanes[k] >> (4 * group)) & 0xfu : 0u;
  if (seam == 0) return Load(from);
  float lanes[4] = {from[0], from[1], from[2], from[3]};
  for (unsigned m = seam; m != 0; m &= m - 1) {
    const int l = std::countr_zero(m);
    lanes[l] = axis[ring[l]];
  }
  return Load(lanes);
}

// Four sums scaled to length 1 as Vec3::Normalized does (one of length 1e-5 or less gives
// zero), stored as vectors: all four, or the first `count`.
inline void NormalizeFour(const v128_t s[3], float* out, size_t count) {
  const v128_t m = wasm_f32x4_sqrt(
      wasm_f32x4_add(wasm_f32x4_add(wasm_f32x4_mul(s[0], s[0]), wasm_f32x4_mul(s[1], s[1])), wasm_f32x4_mul(s[2], s[2])));
  const v128_t keep = wasm_f32x4_gt(m, wasm_f32x4_splat(1e-5f));
  v128_t n[3];
  for (int a = 0; a < 3; ++a) n[a] = wasm_v128_and(wasm_f32x4_div(s[a], m), keep);
  if (count == 4) return StoreFour(n[0], n[1], n[2], out);
  float last[12];
  StoreFour(n[0], n[1], n[2], last);
  std::copy(last, last + 3 * count, out);
}

void RingNormals(const RingPlan& plan, const float* x, const float* y, const float* z, const float* ex,
                 const float* ey, const float* ez, Vec3* out, size_t n, const WaitingPress& press) {
  if (press.press)
    Press((n + kBlock - 1) / kBlock, press.x, press.y, press.z, press.vx, press.vy, press.vz, *press.press);
  const float* const axis[3] = {x, y, z};
  const float* const extra[3] = {ex, ey, ez};
  float* o = &out[0].x;
  for (size_t v = 0; v < n; v += kLanes) {
    const RingBlock& b = plan.block[v / kLanes];
    for (unsigned g = 0; g < kLanes / 4 && v + 4 * g < n; ++g) {
      v128_t c[6][3], s[3];
      for (size_t k = 0; k < 6; ++k)
        for (int a = 0; a < 3; ++a) c[k][a] = CornerFour(plan, b, v, g, k, axis[a]);
      RingOfCorners(c, s);
      if (b.extra)
        for (int a = 0; a < 3; ++a) s[a] = wasm_f32x4_add(s[a], Load(extra[a] + v + 4 * g));
      const size_t first = v + 4 * g;
      NormalizeFour(s, o + 3 * first, std::min<size_t>(4, n - first));
    }
  }
}

const VertexKernels kSimd128{"simd128", Step, Press, WriteWithBounds, ExtraRings, RingSums, RingNormals};

}  // namespace

// Every browser that runs the module runs its SIMD instructions: the module would not load
// otherwise.
const VertexKernels* VertexKernels::Simd128() { return &kSimd128; }
const VertexKernels* VertexKernels::Avx2() { return nullptr; }
const VertexKernels* VertexKernels::Avx512() { return nullptr; }
