#pragma once
// An affine map of 3D space: a linear part (three columns) and a translation, the top three
// rows of a column-major 4x4 matrix whose last row is (0, 0, 0, 1). A transform keeps its
// local-to-world map in this form, so a world position is its translation and a point taken
// to world space is one product.
//
// Every sum runs in the order a full 4x4 product runs it, less the terms that add an exact
// zero or multiply by one: a map built from TRS() and composed with operator* has the bits
// of the 4x4 products of the same TRS matrices (a zero may differ in sign).
#include "engine/math/Math.h"

namespace engine {

struct Affine {
  Vec3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};  // the linear part's columns
  Vec3 t{};                                     // the translation

  // Translation × rotation × scale: the rotation's matrix with its columns scaled.
  static Affine TRS(Vec3 p, Quat q, Vec3 s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xz = q.x * q.z, xy = q.x * q.y, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine a;
    a.c0 = Vec3{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)} * s.x;
    a.c1 = Vec3{2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)} * s.y;
    a.c2 = Vec3{2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)} * s.z;
    a.t = p;
    return a;
  }

  float at(int row, int column) const {
    const Vec3& c = column == 0 ? c0 : column == 1 ? c1 : column == 2 ? c2 : t;
    return c[row];
  }

  Vec3 MultiplyVector(Vec3 v) const {
    return {c0.x * v.x + c1.x * v.y + c2.x * v.z, c0.y * v.x + c1.y * v.y + c2.y * v.z,
            c0.z * v.x + c1.z * v.y + c2.z * v.z};
  }
  Vec3 MultiplyPoint(Vec3 p) const {
    return {c0.x * p.x + c1.x * p.y + c2.x * p.z + t.x, c0.y * p.x + c1.y * p.y + c2.y * p.z + t.y,
            c0.z * p.x + c1.z * p.y + c2.z * p.z + t.z};
  }
  // This map after `o`: (this * o)(p) = this(o(p)).
  Affine operator*(const Affine& o) const {
    return {MultiplyVector(o.c0), MultiplyVector(o.c1), MultiplyVector(o.c2), MultiplyPoint(o.t)};
  }
};

}  // namespace engine
