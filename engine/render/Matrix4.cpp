/*
 * Builds and combines transforms, leaving general matrix work to glm and writing out the
 * perspective matrix and the point and vector products. Conversion is a plain copy of the floats,
 * since both sides store column after column. Products act on column vectors, so in a * b the
 * right-hand matrix applies first.
 */
#include "engine/render/Matrix4.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace engine {
namespace {
glm::mat4 ToGlm(const Matrix4& a) {
  glm::mat4 g;
  std::memcpy(&g[0][0], a.m, sizeof a.m);
  return g;
}
Matrix4 FromGlm(const glm::mat4& g) {
  Matrix4 a;
  std::memcpy(a.m, &g[0][0], sizeof a.m);
  return a;
}
}  // namespace

Matrix4 Matrix4::TRS(Vec3 p, Quat q, Vec3 s) {
  // glm's quaternion constructor takes w first.
  glm::mat4 r = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  glm::mat4 t = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z));
  return FromGlm(t * r * glm::scale(glm::mat4(1.0f), glm::vec3(s.x, s.y, s.z)));
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  Matrix4 a;
  std::memset(a.m, 0, sizeof a.m);
  a.at(0, 0) = t / aspect;
  a.at(1, 1) = t;
  // With n = 1 and f = 3 the two depth terms are 2 and -3: depth 1 gives -1 / 1 = -1, depth 3
  // gives 3 / 3 = 1. The planes must differ, or this divides by zero.
  a.at(2, 2) = (f + n) / (f - n);
  a.at(2, 3) = -2.0f * f * n / (f - n);
  a.at(3, 2) = 1.0f;  // w = depth along +z
  return a;
}

Matrix4 Matrix4::Ortho(float width, float height) {
  return FromGlm(glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f));
}

Matrix4 Matrix4::operator*(const Matrix4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Matrix4 Matrix4::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

void Matrix4::MultiplyHomogeneous(Vec3 p, float out[4]) const {
  for (int r = 0; r < 4; ++r) out[r] = at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3);
}

Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
  float h[4];
  MultiplyHomogeneous(p, h);
  // Only a w of exactly zero is replaced; a negative w, as for a point behind a perspective
  // viewer, is divided through as it is.
  const float w = h[3] != 0.0f ? h[3] : 1e-20f;
  return {h[0] / w, h[1] / w, h[2] / w};
}

// Leaves out the translation column, so directions turn and scale but do not shift.
Vec3 Matrix4::MultiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

}  // namespace engine
