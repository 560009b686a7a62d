#include "game/player/WalkLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/math/SameBits.h"
#include "engine/core/SceneObject.h"

namespace QuendoLibrary {

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kSkin = 0.02f;        // gap kept to what a sweep meets
constexpr float kProbeRise = 1.0f;    // floor rays start this far above the feet
constexpr float kProbeDepth = 2.0f;
constexpr float kTiny = 1e-4f;
constexpr float kOffCentre = 0.1f;   // of the roller's half length: closer to its middle, no side

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void WalkLimits::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("body", body);
  v.Field("roller", roller);
  v.Field("floorLayers", floorLayers);
  v.Field("obstacleLayers", obstacleLayers);
}

WalkLimits::Shape WalkLimits::Measure() const {
  Shape s;
  const engine::Transform& root = transform();
  if (const engine::CapsuleCollider* c = body.Get()) {
    const Vec3 scale = c->transform().lossyScale();
    s.bodyRadius = c->radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const Vec3 bottom = c->center() - Vec3(0, std::max(c->height() * 0.5f - c->radius(), 0.0f), 0);
    s.bodyCenter = root.InverseTransformPoint(c->transform().TransformPoint(bottom));
  }
  if (const engine::BoxCollider* b = roller.Get()) {
    const Vec3 scale = b->transform().lossyScale();
    const Vec3 size = b->size();
    s.rollerHalf = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                    std::fabs(size.z * scale.z) * 0.5f};
    s.rollerCenter = root.InverseTransformPoint(b->transform().TransformPoint(b->center()));
    s.rollerTurn = root.rotation().Inverse() * b->transform().rotation();
    s.hasRoller = true;
  }
  return s;
}

WalkLimits::ShapeInputs WalkLimits::Inputs() const {
  ShapeInputs in;
  in.rootVersion = transform().worldVersion();
  size_t n = 0;
  auto put = [&](float f) { std::memcpy(&in.sizes[n++], &f, sizeof f); };
  if (const engine::CapsuleCollider* c = body.Get()) {
    in.bodyCollider = c->InstanceId();
    in.bodyVersion = c->transform().worldVersion();
    for (float f : {c->radius(), c->height(), c->center().x, c->center().y, c->center().z}) put(f);
  }
  n = 5;
  if (const engine::BoxCollider* b = roller.Get()) {
    in.rollerCollider = b->InstanceId();
    in.rollerVersion = b->transform().worldVersion();
    for (float f : {b->size().x, b->size().y, b->size().z, b->center().x, b->center().y, b->center().z}) put(f);
  }
  return in;
}

float WalkLimits::SideRoom() const {
  const Shape& s = CurrentShape();
  return s.bodyRadius + (s.hasRoller ? s.rollerHalf.x : 0.0f);
}

const WalkLimits::Shape& WalkLimits::CurrentShape() const {
  const ShapeInputs in = Inputs();
  if (!shapeKept_ || !(in == shapeInputs_)) {
    shape_ = Measure();
    shapeInputs_ = in;
    shapeKept_ = true;
  }
  return shape_;
}

float WalkLimits::Clearance(const Shape& s, Vec3 at, Quat q, Vec3 motion, Vec3& normal, Vec3& point) const {
  const float length = motion.Magnitude();
  const Vec3 dir = motion * (1.0f / length);
  const engine::LayerMask mask(static_cast<uint32_t>(obstacleLayers));
  float free = length;
  // Only what faces the move blocks it, so a character already touching a prop can leave.
  auto clip = [&](bool hit, const engine::RaycastHit& h) {
    if (hit && Vec3::Dot(h.normal, dir) < 0 && h.distance - kSkin < free) {
      free = h.distance - kSkin;
      normal = h.normal;
      point = h.point;
    }
  };
  engine::RaycastHit h;
  if (s.bodyRadius > 0)
    clip(physics().SphereCast(at + q * s.bodyCenter, s.bodyRadius, dir, h, length + kSkin, mask), h);
  if (s.hasRoller)
    clip(physics().BoxCast(at + q * s.rollerCenter, s.rollerHalf, q * s.rollerTurn, dir, h, length + kSkin, mask),
         h);
  return std::clamp(free, 0.0f, length);
}

Vec3 WalkLimits::OffTheEnd(const Shape& s, Vec3 at, Quat q, Vec3 move, Vec3 point) const {
  if (!s.hasRoller) return Vec3::Zero();
  const Quat turn = q * s.rollerTurn;
  const Vec3 across = Flat(turn * Vec3(1, 0, 0)).Normalized();
  const Vec3 centre = at + q * s.rollerCenter;
  // Where along the roller it was met, from -1 (its left end) to 1 (its right end).
  const float along = s.rollerHalf.x > 0 ? Vec3::Dot(Flat(point - centre), across) / s.rollerHalf.x : 0;
  // Met in the middle there is no side to prefer; met beyond an end, it was the body.
  if (std::fabs(along) < kOffCentre || std::fabs(along) > 1 + kOffCentre) return Vec3::Zero();
  const float side = along > 0 ? -1.0f : 1.0f;
  // Only when the other end is free to go on: against a wall both ends are stopped.
  const Vec3 forward = Flat(turn * Vec3(0, 0, 1)).Normalized();
  const float front = Vec3::Dot(forward, move) >= 0 ? s.rollerHalf.z : -s.rollerHalf.z;
  const Vec3 dir = move.Normalized();
  const engine::Ray ray{centre + across * (side * s.rollerHalf.x) + forward * front - dir * kSkin, dir};
  const engine::LayerMask mask(static_cast<uint32_t>(obstacleLayers));
  if (physics().Raycast(ray, move.Magnitude() + 3 * kSkin, mask, engine::QueryTriggers::Ignore))
    return Vec3::Zero();
  return across * (side * move.Magnitude());
}

bool WalkLimits::OnFloor(const Shape& s, Vec3 at, Quat q, bool body) const {
  // Rays straight down under his body's centre and its four sides, then under the roller's
  // corners, asked together; the first that finds no floor ends it.
  std::array<Vec3, 9> points;
  size_t n = 0;
  const float r = s.bodyRadius;
  if (body)
    for (Vec3 offset : {Vec3(0, 0, 0), Vec3(r, 0, 0), Vec3(-r, 0, 0), Vec3(0, 0, r), Vec3(0, 0, -r)})
      points[n++] = at + q * Flat(s.bodyCenter) + offset;
  if (s.hasRoller) {
    const Quat turn = q * s.rollerTurn;
    for (float x : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f})
        points[n++] = at + q * s.rollerCenter + turn * Vec3(x * s.rollerHalf.x, 0, z * s.rollerHalf.z);
  }
  for (size_t i = 0; i < n; ++i) points[i] = Vec3(points[i].x, at.y + kProbeRise, points[i].z);
  std::array<bool, 9> hits;
  const engine::LayerMask mask(static_cast<uint32_t>(floorLayers));
  const size_t answered = physics().RaycastEach({points.data(), n}, Vec3(0, -1, 0), kProbeDepth, mask,
                                                engine::QueryTriggers::Ignore, true, {hits.data(), n});
  return answered == n && (n == 0 || hits[n - 1]);
}

bool WalkLimits::Clear(const Shape& s, Vec3 at, Quat q, bool body) const {
  const engine::LayerMask mask(static_cast<uint32_t>(obstacleLayers));
  if (body && s.bodyRadius > 0 && physics().CheckSphere(at + q * s.bodyCenter, s.bodyRadius, mask))
    return false;
  return !s.hasRoller ||
         !physics().CheckBox(at + q * s.rollerCenter, s.rollerHalf, q * s.rollerTurn, mask);
}

bool WalkLimits::SameTurn(Quat a, Quat b) {
  return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-6f;
}

engine::LayerMask WalkLimits::WalkLayers() const {
  return engine::LayerMask(static_cast<uint32_t>(floorLayers | obstacleLayers));
}

bool WalkLimits::Checked(Vec3 at, Quat q) const {
  if (!checked_ || (at - checkedAt_).SqrMagnitude() >= kTiny * kTiny || !SameTurn(q, checkedTurn_)) return false;
  const engine::LayerMask layers = WalkLayers();
  return layers == checkedLayers_ && physics().LastColliderChange(layers) == checkedClock_;
}

void WalkLimits::Remember(Vec3 at, Quat q, bool ok) const {
  checked_ = ok;
  checkedAt_ = at;
  checkedTurn_ = q;
  checkedLayers_ = WalkLayers();
  checkedClock_ = physics().LastColliderChange(checkedLayers_);
}

Vec3 WalkLimits::LimitMove(Vec3 from, Vec3 to) const {
  const Vec3 d = Flat(to - from);
  if (d.SqrMagnitude() < kTiny * kTiny) return to;
  const Shape& s = CurrentShape();
  const Quat q = transform().rotation();
  // The pose he stands in was checked by the step before, unless something moved him since.
  const bool known = Checked(from, q);
  // Somewhere off the floor already (placed there, or a level without a floor): no limits,
  // so that nothing is ever stuck.
  if (!known && !OnFloor(s, from, q, true)) return to;
  // Inside a prop already (it was placed on him): he may walk anywhere on the floor, so he
  // can get out.
  const bool clearNow = known || Clear(s, from, q, true);
  const Vec3 rise(0, to.y - from.y, 0);
  // The move itself, then along the face of what stops it (round a corner), then each axis.
  // A roller stopped square on by a post or a corner slides off its nearer end.
  Vec3 face(0, 0, 0), met(0, 0, 0);
  const float whole = clearNow ? Clearance(s, from, q, d, face, met) : d.Magnitude();
  const Vec3 n = Flat(face).Normalized();
  const Vec3 along = d - n * Vec3::Dot(d, n);
  const Vec3 off = whole < d.Magnitude() ? OffTheEnd(s, from, q, d, met) : Vec3::Zero();
  const std::array<Vec3, 5> ways{d, along, Vec3(d.x, 0, 0), Vec3(0, 0, d.z), off};
  for (size_t k = 0; k < ways.size(); ++k) {
    const Vec3 c = ways[k];
    if (c.SqrMagnitude() < kTiny * kTiny) continue;
    // A way tried before, bit for bit (along the face when nothing was met is the move
    // itself), would be asked the same and end as it did: nowhere.
    auto same = [&c](const Vec3& w) { return engine::SameBits(w, c); };
    if (std::any_of(ways.begin(), ways.begin() + static_cast<long>(k), same)) continue;
    Vec3 ignored, unused;
    const float free = c == d ? whole : clearNow ? Clearance(s, from, q, c, ignored, unused) : c.Magnitude();
    if (free < kTiny) continue;
    const Vec3 step = c.Normalized() * free;
    // Short of an open edge: the whole step, or half, or a quarter of it.
    // A move the sweeps found free from start to end needs no overlap test where it ends.
    const bool swept = c == d && free >= d.Magnitude();
    for (float part : {1.0f, 0.5f, 0.25f}) {
      const Vec3 end = from + step * part;
      if (OnFloor(s, end, q, true) && (!clearNow || swept || Clear(s, end, q, true))) {
        Remember(end + rise, q, clearNow);
        return end + rise;
      }
    }
  }
  Remember(from + rise, q, clearNow);
  return from + rise;
}

Quat WalkLimits::LimitTurn(Vec3 at, Quat from, Quat to) const {
  const Shape& s = CurrentShape();
  const bool known = Checked(at, from);
  if (known && from.x == to.x && from.y == to.y && from.z == to.z && from.w == to.w) return to;  // no turn
  if (!known && !OnFloor(s, at, from, true)) return to;
  const bool clearNow = known || Clear(s, at, from, true);
  // A turn swings the roller about him; his body, on the axis of the turn, stays where it is.
  const bool body = Flat(s.bodyCenter).SqrMagnitude() > kTiny * kTiny;
  // The whole turn, or half, or a quarter of it, where the roller stays on the floor and
  // out of the props.
  for (float part : {1.0f, 0.5f, 0.25f}) {
    const Quat q = part == 1.0f ? to : Quat::Slerp(from, to, part);
    if (OnFloor(s, at, q, body) && (!clearNow || Clear(s, at, q, body))) {
      Remember(at, q, clearNow);
      return q;
    }
  }
  Remember(at, from, clearNow);
  return from;
}

}  // namespace QuendoLibrary
