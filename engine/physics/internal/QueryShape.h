#pragma once
// A ball or a box that a sweep or an overlap test moves through Bullet's world. Its world box
// is worked out as Bullet's own shape works it out, bit for bit, so that a query the boxes
// answer builds no Bullet shape; the shape is built only when Bullet is asked.
#include <btBulletCollisionCommon.h>

namespace engine {

class QueryShape {
 public:
  static QueryShape Ball(btScalar radius) { return QueryShape(false, radius, btVector3(0, 0, 0)); }
  static QueryShape Box(const btVector3& half) { return QueryShape(true, 0, half); }

  // As Bullet's btSphereShape or btBoxShape of these sizes reports its box at `at`.
  void Bounds(const btTransform& at, btVector3& lo, btVector3& hi) const {
    if (!box_) {
      const btVector3 extent(radius_, radius_, radius_);
      lo = at.getOrigin() - extent;
      hi = at.getOrigin() + extent;
      return;
    }
    // A box shape keeps its half extents less its margin, and cuts the margin to a tenth of
    // its smallest half extent where that is smaller; its box adds the margin back.
    btScalar margin = CONVEX_DISTANCE_MARGIN;
    btVector3 inner = half_ - btVector3(margin, margin, margin);
    const btScalar safe = btScalar(0.1f) * half_[half_.minAxis()];
    if (safe < margin) {
      const btVector3 withMargin = inner + btVector3(margin, margin, margin);
      margin = safe;
      inner = withMargin - btVector3(margin, margin, margin);
    }
    btTransformAabb(inner, margin, at, lo, hi);
  }

  // Calls `f` with the Bullet shape, built for the call.
  template <class F>
  auto With(F f) const {
    if (box_) {
      btBoxShape shape(half_);
      return f(shape);
    }
    btSphereShape shape(radius_);
    return f(shape);
  }

 private:
  QueryShape(bool box, btScalar radius, const btVector3& half) : box_(box), radius_(radius), half_(half) {}

  bool box_;
  btScalar radius_;
  btVector3 half_;
};

}  // namespace engine
