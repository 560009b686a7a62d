#pragma once
// Plain value types of 32-bit floats used everywhere in the engine and the game.
// Normalising a vector of length 1e-5 or less gives zero; two Vec3 are equal when the
// squared length of their difference is below 1e-10.
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
  bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec2i {
  int32_t x = 0, y = 0;
  constexpr bool operator==(const Vec2i&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
  }
  bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Rotation as a unit quaternion (x, y, z, w). Euler angles are in degrees, applied
// z, then x, then y (roll, pitch, yaw), the usual order for a y-up world.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quat AngleAxis(float deg, Vec3 axis);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static float Angle(Quat a, Quat b);
  Vec3 EulerAngles() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  bool operator==(Quat o) const {
    float d = x * o.x + y * o.y + z * o.z + w * o.w;
    return std::fabs(d) > 1.0f - 1e-6f;
  }
};

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Rgba&) const = default;
  static constexpr Rgba Lerp(Rgba p, Rgba q, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Rgba White() { return {1, 1, 1, 1}; }
  static constexpr Rgba Black() { return {0, 0, 0, 1}; }
  static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
};

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace mathf {
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
  return std::fabs(a - b) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Critically damped smoothing towards `target`, the usual spring-damper approximation.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float a, float b);
// The length of (x, y), the same on every platform: sqrt in double is exact to the bit
// everywhere, where the C library's hypot is not (the browser build's differs in the last
// bit now and then, so a seeded game would drift apart from the desktop one).
inline float Hypot(float x, float y) {
  const double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
// Trigonometry through double precision: the C libraries' float versions differ between the
// desktop and the browser build in the last bit, their double versions agree once rounded.
inline float Sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
inline float Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
inline float Acos(float v) { return static_cast<float>(std::acos(static_cast<double>(v))); }
inline float Asin(float v) { return static_cast<float>(std::asin(static_cast<double>(v))); }
inline float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
}  // namespace mathf

}  // namespace engine
