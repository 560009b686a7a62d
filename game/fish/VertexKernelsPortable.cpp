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

void LooseFaces(size_t blocks, const uint32_t* a, const uint32_t* b, const uint32_t* c, const float* x,
                const float* y, const float* z, float* __restrict fx, float* __restrict fy, float* __restrict fz) {
  for (size_t t = 0; t < blocks * kBlock; ++t) {
    const Vec3 n = Cross({x[a[t]], y[a[t]], z[a[t]]}, {x[b[t]], y[b[t]], z[b[t]]}, {x[c[t]], y[c[t]], z[c[t]]});
    fx[t] = n.x;
    fy[t] = n.y;
    fz[t] = n.z;
  }
}

void FamilyFacesOf(size_t first, size_t blocks, const float* x, const float* y, const float* z,
                   const FamilyFaces& f) {
  for (size_t k = 0; k < blocks * kBlock; ++k) {
    const size_t slot = first * kBlock + k, block = slot / kBlock;
    const bool has = block >= f.firstBlock && block < f.endBlock && (f.blockMask[block] >> (slot % kBlock)) & 1;
    Vec3 n{};
    if (has) {
      const size_t b = slot + static_cast<size_t>(f.toB), c = slot + static_cast<size_t>(f.toC);
      n = Cross({x[slot], y[slot], z[slot]}, {x[b], y[b], z[b]}, {x[c], y[c], z[c]});
    }
    f.x[k] = n.x;
    f.y[k] = n.y;
    f.z[k] = n.z;
  }
}

void TileNormals(size_t blocks, const FamilyWindow* families, size_t familyCount, const uint8_t*, const float* ex,
                 const float* ey, const float* ez, Vec3* out, size_t n, const TilePress& press) {
  const size_t count = std::min(n, blocks * kBlock);
  if (press.press) Press(RoundUpBlocks(count), press.x, press.y, press.z, press.vx, press.vy, press.vz, *press.press);
  for (size_t i = 0; i < count; ++i) {
    Vec3 sum{};
    for (size_t k = 0; k < familyCount; ++k) {
      const FamilyWindow& f = families[k];
      const ptrdiff_t b = static_cast<ptrdiff_t>(i) - f.toB, c = static_cast<ptrdiff_t>(i) - f.toC;
      sum = sum + Vec3{f.x[i] + f.x[b] + f.x[c], f.y[i] + f.y[b] + f.y[c], f.z[i] + f.z[b] + f.z[c]};
    }
    out[i] = (sum + Vec3{ex[i], ey[i], ez[i]}).Normalized();
  }
}

const VertexKernels kPortable{"portable", Step, Press, WriteWithBounds, LooseFaces, FamilyFacesOf, TileNormals};

}  // namespace

const VertexKernels& VertexKernels::Portable() { return kPortable; }

const VertexKernels& VertexKernels::Active() {
  // Chosen once: the processor does not change during a run.
  static const VertexKernels& chosen = Avx2() ? *Avx2() : Portable();
  return chosen;
}
