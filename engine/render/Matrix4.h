#pragma once
// A 4×4 matrix of floats, column-major (the GL layout): m[column * 4 + row].
#include "engine/math/Affine.h"
#include "engine/math/Math.h"

namespace engine {

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  // The affine map with the last row (0, 0, 0, 1).
  static Matrix4 FromAffine(const Affine& a) {
    return {{a.c0.x, a.c0.y, a.c0.z, 0, a.c1.x, a.c1.y, a.c1.z, 0, a.c2.x, a.c2.y, a.c2.z, 0, a.t.x, a.t.y, a.t.z, 1}};
  }
  // Translation × rotation × scale.
  static Matrix4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  // Perspective projection of a space whose viewer looks along +z (x right, y up) into
  // GL clip space: depth `nearPlane` maps to -1, `farPlane` to +1.
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // Maps screen pixels (origin bottom-left) to GL clip space.
  static Matrix4 Ortho(float width, float height);

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  Matrix4 operator*(const Matrix4& o) const;
  Matrix4 Inverse() const;
  // Homogeneous transform with the division by w.
  Vec3 MultiplyPoint(Vec3 p) const;
  // Affine transform (w taken as 1, no division): the first three rows of the product,
  // each summed in the same order as MultiplyHomogeneous does.
  Vec3 MultiplyPoint3x4(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  Vec3 MultiplyVector(Vec3 v) const;
  // x, y, z and w of the product with (p, 1).
  void MultiplyHomogeneous(Vec3 p, float out[4]) const;
};

}  // namespace engine
