#pragma once
// The six planes of a camera's view volume, for box tests.
#include <cstddef>
#include <cstdint>

#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"

namespace engine {

// Boxes laid out by axis: centres and extents, one array each.
struct BoxColumns {
  const float* cx;
  const float* cy;
  const float* cz;
  const float* ex;
  const float* ey;
  const float* ez;
};

class Frustum {
 public:
  // From a view-projection matrix into GL clip space.
  explicit Frustum(const Matrix4& viewProjection);
  // False only when the box lies wholly outside one of the planes.
  bool Intersects(const Bounds& box) const;
  // Sets seen[i] for each of the n boxes that Intersects would accept (the same
  // arithmetic); leaves the others as they are.
  void MarkIntersecting(const BoxColumns& boxes, size_t n, uint8_t* seen) const;
  // The same planes, bit for bit.
  bool SamePlanes(const Frustum& other) const;

 private:
  struct Plane {
    Vec3 normal;
    float d;
    Vec3 absNormal;
  };
  // How far the box's corner farthest along the normal lies inside the plane; negative
  // when the whole box is outside.
  static float Farthest(const Plane& p, float cx, float cy, float cz, float ex, float ey, float ez) {
    const float reach = p.absNormal.x * ex + p.absNormal.y * ey + p.absNormal.z * ez;
    return p.normal.x * cx + p.normal.y * cy + p.normal.z * cz + p.d + reach;
  }
  Plane planes_[6];
};

}  // namespace engine
