/*
 * Implements the longer vector, quaternion and angle routines. Trigonometry goes through the mathf
 * wrappers, and new code must do the same to keep results equal between platforms. glm handles the
 * conversions between matrices and quaternions. Nothing is stored between calls; SmoothDamp's
 * velocity lives in the caller's variable.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <limits>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {
// glm's constructor takes w first, whereas Quat keeps it last.
glm::quat ToGlm(Quat q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quat FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
}  // namespace

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float dist = d.Magnitude();
  // The zero test also prevents a division by zero when maxDelta is negative.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  Quat qx = AngleAxis(xDeg, Vec3::Right());
  Quat qy = AngleAxis(yDeg, Vec3::Up());
  Quat qz = AngleAxis(zDeg, Vec3::Forward());
  // The rightmost factor acts first: roll, then pitch, then yaw.
  return qy * qx * qz;
}

// The axis may have any length above 1e-5; a shorter one normalises to zero and yields no unit
// quaternion.
Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = deg * kDeg2Rad * 0.5f;
  float s = mathf::Sin(h);
  return {n.x * s, n.y * s, n.z * s, mathf::Cos(h)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  // The cross product vanishes when up is parallel to f. Looking straight up with the default up
  // gives r = (-1, 0, 0) and u = (0, 0, 1). If f also lies along z, Right is perpendicular to it.
  if (r.SqrMagnitude() == 0.0f) r = Vec3::Cross(Vec3::Forward(), f).Normalized();
  if (r.SqrMagnitude() == 0.0f) r = Vec3::Right();
  Vec3 u = Vec3::Cross(f, r);
  glm::mat3 m(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
  return FromGlm(glm::normalize(glm::quat_cast(m)));
}

// The shortest-arc slerp, written out so that its trigonometry is the portable one.
Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  Quat z = b;
  // b and -b are the same rotation; a negative dot product means -b is the nearer one.
  if (cosTheta < 0) {
    z = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon()) {
    // Nearly the same rotation: sin(angle) would divide by almost nothing.
    auto mix = [t](float p, float q) { return p * (1.0f - t) + q * t; };
    return {mix(a.x, z.x), mix(a.y, z.y), mix(a.z, z.z), mix(a.w, z.w)};
  }
  const float angle = mathf::Acos(cosTheta);
  const float wa = mathf::Sin((1.0f - t) * angle), wb = mathf::Sin(t * angle), s = mathf::Sin(angle);
  return {(wa * a.x + wb * z.x) / s, (wa * a.y + wb * z.y) / s, (wa * a.z + wb * z.z) / s, (wa * a.w + wb * z.w) / s};
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Rotations less than about
  // 0.16 degrees apart count as equal.
  return d > 1.0f - 1e-6f ? 0.0f : mathf::Acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero and snaps to the exact target. Otherwise 30 degrees of a 90 degree gap
  // gives t = 1/3.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): yaw about y, then pitch about x, then roll about z.
  glm::mat3 m = glm::mat3_cast(ToGlm(*this));
  // m[col][row]; forward = column 2, up = column 1, right = column 0
  float sinPitch = -m[2][1];
  // Rounding can push the value just past 1, where Asin would return NaN.
  sinPitch = mathf::Clamp(sinPitch, -1.0f, 1.0f);
  float pitch = mathf::Asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.9999f) {
    yaw = mathf::Atan2(m[2][0], m[2][2]);
    roll = mathf::Atan2(m[0][1], m[1][1]);
  } else {
    // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis, so yaw
    // takes the whole turn and roll is 0.
    yaw = mathf::Atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(pitch * kRad2Deg), wrap(yaw * kRad2Deg), wrap(roll * kRad2Deg)};
}

Quat Quat::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m > 0 ? Quat{x / m, y / m, z / m, w / m} : Identity();
}

namespace mathf {
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Also keeps deltaTime from being a zero divisor below.
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling the library's exp.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Capping the distance the spring sees limits its speed; original keeps the real target for the
  // overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Going from 0 to 10, an output of 10.2 has passed the target: it becomes 10 and the velocity 0.
  if ((original - current > 0.0f) == (output > original)) {
    output = original;
    velocity = (output - original) / deltaTime;
  }
  return output;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float a, float b) {
  // fmod keeps the sign of b - a, so one correction suffices: from 350 to 10 gives -340, then 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}
}  // namespace mathf
}  // namespace engine
