#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {

Frustum::Frustum(const Matrix4& m) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    Vec3 n{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1), m.at(3, 2) + sign * m.at(row, 2)};
    float d = m.at(3, 3) + sign * m.at(row, 3);
    const float len = n.Magnitude();
    if (len > 0) {
      n /= len;
      d /= len;
    }
    planes_[i] = {n, d, {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)}};
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  const Vec3 c = box.center, e = box.extents;
  for (const Plane& p : planes_)
    if (Farthest(p, c.x, c.y, c.z, e.x, e.y, e.z) < 0) return false;
  return true;
}

// On x86-64 Linux the loop is also built eight lanes wide, picked by the processor. Without
// fused multiply-adds (not enabled here) each lane does the same operations, so both builds
// give the same answers.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void Frustum::MarkIntersecting(const BoxColumns& b, size_t n, uint8_t* seen) const {
  // Plane by plane over blocks of boxes, without an early exit, so that the loops run on
  // vectors; the planes are copied so that no store can be taken to change them.
  constexpr size_t kBlock = 64;
  Plane planes[6];
  std::copy(std::begin(planes_), std::end(planes_), planes);
  const float* __restrict cx = b.cx;
  const float* __restrict cy = b.cy;
  const float* __restrict cz = b.cz;
  const float* __restrict ex = b.ex;
  const float* __restrict ey = b.ey;
  const float* __restrict ez = b.ez;
  for (size_t start = 0; start < n; start += kBlock) {
    const size_t m = std::min(kBlock, n - start);
    int32_t inside[kBlock];
    for (size_t i = 0; i < m; ++i) inside[i] = 1;
    for (const Plane& p : planes)
      for (size_t i = 0; i < m; ++i) {
        const size_t k = start + i;
        inside[i] &= !(Farthest(p, cx[k], cy[k], cz[k], ex[k], ey[k], ez[k]) < 0);
      }
    for (size_t i = 0; i < m; ++i) seen[start + i] |= static_cast<uint8_t>(inside[i]);
  }
}

bool Frustum::SamePlanes(const Frustum& other) const {
  return std::memcmp(planes_, other.planes_, sizeof planes_) == 0;
}

}  // namespace engine
