#pragma once
// Points of a quadratic Bezier curve (end points p0 and p2, control point p1) by repeated
// clamped linear interpolation: t outside [0, 1] never extrapolates.
#include "engine/math/Math.h"

class Bezier {
 public:
  static engine::Vec3 GetBezierPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    const engine::Vec3 a = engine::Vec3::Lerp(p0, p1, t);
    const engine::Vec3 b = engine::Vec3::Lerp(p1, p2, t);
    return engine::Vec3::Lerp(a, b, t);
  }
  static engine::Vec3 GetQuadraticPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    return GetBezierPoint(p0, p1, p2, t);
  }
};
