// The portable loops: plain C++ that every target compiles (and vectorises where it can).
// Their arithmetic is the reference the AVX2 build follows operation by operation.
#include <algorithm>
#include <cmath>

#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;

size_t RoundUpBlocks(size_t n) { return (n + kBlock - 1) / kBlock; }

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

Vec3 Cross(Vec3 a, Vec3 b, Vec3 c) { return Vec3::Cross(b - a, c - a); }

void LooseFaces(size_t blocks, const uint32_t* a, const uint32_t* b, const uint32_t* c, const uint8_t*,
                const float* x, const float* y, const float* z, float* __restrict faces) {
  for (size_t t = 0; t < blocks * kBlock; ++t) {
    const Vec3 n = Cross({x[a[t]], y[a[t]], z[a[t]]}, {x[b[t]], y[b[t]], z[b[t]]}, {x[c[t]], y[c[t]], z[c[t]]});
    float* f = faces + 4 * t;
    f[0] = n.x, f[1] = n.y, f[2] = n.z, f[3] = 0.0f;
  }
}

void LooseSums(size_t count, const uint32_t* vertices, const uint32_t* start, const uint32_t* triangles,
               const float* faces, float* __restrict ex, float* __restrict ey, float* __restrict ez) {
  for (size_t k = 0; k < count; ++k) {
    float sx = 0, sy = 0, sz = 0;
    for (uint32_t i = start[k]; i < start[k + 1]; ++i) {
      const float* f = faces + 4 * size_t(triangles[i]);
      sx += f[0], sy += f[1], sz += f[2];
    }
    const uint32_t v = vertices[k];
    ex[v] = sx, ey[v] = sy, ez[v] = sz;
  }
}

// The cross products of n consecutive slots: a at `a`, b at a + toB, c at a + toC.
void CrossRun(size_t n, const float* x, const float* y, const float* z, size_t a, size_t toB, size_t toC,
              float* __restrict fx, float* __restrict fy, float* __restrict fz) {
  for (size_t k = 0; k < n; ++k) {
    const size_t i = a + k, b = i + toB, c = i + toC;
    const float ux = x[b] - x[i], uy = y[b] - y[i], uz = z[b] - z[i];
    const float vx = x[c] - x[i], vy = y[c] - y[i], vz = z[c] - z[i];
    fx[k] = uy * vz - uz * vy;
    fy[k] = uz * vx - ux * vz;
    fz[k] = ux * vy - uy * vx;
  }
}

void FamilyFacesOf(size_t first, size_t blocks, const float* x, const float* y, const float* z,
                   const FamilyFaces& f) {
  // The blocks that hold faces in one run of the loop, zeros around them.
  const size_t from = std::clamp(f.firstBlock, first, first + blocks), to = std::clamp(f.endBlock, from, first + blocks);
  std::fill(f.x, f.x + (from - first) * kBlock, 0.0f);
  std::fill(f.y, f.y + (from - first) * kBlock, 0.0f);
  std::fill(f.z, f.z + (from - first) * kBlock, 0.0f);
  const size_t o = (from - first) * kBlock;
  CrossRun((to - from) * kBlock, x, y, z, from * kBlock, static_cast<size_t>(f.toB), static_cast<size_t>(f.toC),
           f.x + o, f.y + o, f.z + o);
  for (size_t b = from; b < to; ++b) {
    if (f.blockMask[b] == 0xff) continue;
    for (size_t k = 0; k < kBlock; ++k) {
      if ((f.blockMask[b] >> k) & 1) continue;
      const size_t i = (b - first) * kBlock + k;
      f.x[i] = f.y[i] = f.z[i] = 0.0f;
    }
  }
  const size_t end = (to - first) * kBlock;
  std::fill(f.x + end, f.x + blocks * kBlock, 0.0f);
  std::fill(f.y + end, f.y + blocks * kBlock, 0.0f);
  std::fill(f.z + end, f.z + blocks * kBlock, 0.0f);
}

void FamilyPairFaces(size_t first, size_t blocks, const float* x, const float* y, const float* z,
                     const FamilyFaces& f, const FamilyFaces& g) {
  FamilyFacesOf(first, blocks, x, y, z, f);
  FamilyFacesOf(first, blocks, x, y, z, g);
}

// One axis of the sums: the families' three shifted slots and the extra, into `sum`.
void SumAxis(size_t count, const FamilyWindow* families, size_t familyCount, int axis, const float* extra,
             float* __restrict sum) {
  std::copy(extra, extra + count, sum);
  for (size_t k = 0; k < familyCount; ++k) {
    const FamilyWindow& f = families[k];
    const float* s = axis == 0 ? f.x : (axis == 1 ? f.y : f.z);
    const float *b = s - f.toB, *c = s - f.toC;
    for (size_t i = 0; i < count; ++i) sum[i] += (s[i] + b[i]) + c[i];
  }
}

void TileNormals(size_t blocks, const FamilyWindow* families, size_t familyCount, const uint8_t*, const float* ex,
                 const float* ey, const float* ez, Vec3* out, size_t n, const TilePress& press) {
  constexpr size_t kMostPerCall = VertexKernels::kTile;
  const size_t count = std::min({n, blocks * kBlock, kMostPerCall});
  if (press.press) Press(RoundUpBlocks(count), press.x, press.y, press.z, press.vx, press.vy, press.vz, *press.press);
  float sx[kMostPerCall], sy[kMostPerCall], sz[kMostPerCall];
  SumAxis(count, families, familyCount, 0, ex, sx);
  SumAxis(count, families, familyCount, 1, ey, sy);
  SumAxis(count, families, familyCount, 2, ez, sz);
  for (size_t i = 0; i < count; ++i) out[i] = Vec3{sx[i], sy[i], sz[i]}.Normalized();
}

const VertexKernels kPortable{"portable", Step,          Press,           WriteWithBounds, LooseFaces,
                              LooseSums,  FamilyFacesOf, FamilyPairFaces, TileNormals};

}  // namespace

const VertexKernels& VertexKernels::Portable() { return kPortable; }

uint8_t LooseLoads::Of(const uint32_t* index) {
  bool same = true, consecutive = true;
  for (uint32_t k = 1; k < VertexKernels::kBlock; ++k) {
    same = same && index[k] == index[0];
    consecutive = consecutive && index[k] == index[0] + k;
  }
  return same ? kSame : (consecutive ? kConsecutive : kGather);
}

const VertexKernels& VertexKernels::Active() {
  // Chosen once: the processor does not change during a run.
  static const VertexKernels& chosen = Avx512() ? *Avx512() : (Avx2() ? *Avx2() : Portable());
  return chosen;
}
