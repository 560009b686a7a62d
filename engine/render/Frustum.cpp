#include "engine/render/Frustum.h"

#include <cmath>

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
    planes_[i] = {n, d};
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Plane& p : planes_) {
    const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                        std::fabs(p.normal.z) * box.extents.z;
    if (Vec3::Dot(p.normal, box.center) + p.d + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
