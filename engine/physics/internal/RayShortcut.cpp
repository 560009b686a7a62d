#include "engine/physics/internal/RayShortcut.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cmath>

#include "engine/physics/internal/BulletFilters.h"
#include "engine/physics/internal/Proxies.h"

namespace engine {
namespace {

// Bullet's ray test against a convex shape stops within about a centimetre of its surface,
// so only rays this far inside a shape count as certain hits, and only rays this far
// outside as certain misses; the band between is Bullet's to answer.
constexpr btScalar kInside = 0.01f;
constexpr btScalar kOutside = 0.05f;
// A solid is listed in every cell of the ground grid its broadphase box reaches with this
// to spare, a little more than any query's margin, so rounding never leaves one out.
constexpr float kGridReach = kOutside + 0.01f;

bool Upright(const btMatrix3x3& basis) {
  const btVector3 up = basis.getColumn(1);
  return std::fabs(up.x()) < 1e-6f && std::fabs(up.z()) < 1e-6f && up.y() > 0;
}

}  // namespace

RayShortcut::Solid RayShortcut::Describe(const btCollisionObject& o) {
  Solid s;
  s.half.setZero();
  const btDbvtProxy* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
  s.leafMin = proxy->leaf->volume.Mins();
  s.leafMax = proxy->leaf->volume.Maxs();
  const btTransform& pose = o.getWorldTransform();
  s.origin = pose.getOrigin();
  s.axisX = pose.getBasis().getColumn(0);
  s.axisZ = pose.getBasis().getColumn(2);
  if (!Upright(pose.getBasis())) return s;
  const btCollisionShape* shape = o.getCollisionShape();
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    s.kind = Solid::Kind::Box;
    s.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  } else if (shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
    const auto* cylinder = static_cast<const btCylinderShape*>(shape);
    const btVector3 half = cylinder->getHalfExtentsWithMargin();
    // Bullet rounds a cylinder's rims by its margin; only a round, upright one is handled.
    if (cylinder->getUpAxis() == 1 && half.x() == half.z()) {
      s.kind = Solid::Kind::Cylinder;
      s.half = half;
      s.half.setZ(cylinder->getMargin());
    }
  }
  return s;
}

RayShortcut::List& RayShortcut::ListFor(uint32_t mask, bool triggers, uint64_t validSince, uint64_t layerChanges,
                                        const Gather& gather) {
  for (List& l : lists_)
    if (l.gatheredAt > validSince && l.mask == mask && l.triggers == triggers && l.layerChanges == layerChanges)
      return l;
  List& l = lists_[nextList_];
  nextList_ = (nextList_ + 1) % lists_.size();
  l.mask = mask;
  l.triggers = triggers;
  l.gatheredAt = gather.stamp;
  l.layerChanges = layerChanges;
  l.solids.clear();
  l.lastHit = 0;
  for (const auto& p : gather.colliders) {
    const btCollisionObject* o = p->bulletObject();
    if (!o || !o->getBroadphaseHandle() || !gather.filter.Accepts(o->getBroadphaseHandle())) continue;
    l.solids.push_back(Describe(*o));
    l.solids.back().b = BoundsOf(l.solids.back());
  }
  std::vector<GroundGrid::Extent> extents;
  extents.reserve(l.solids.size());
  for (const Solid& solid : l.solids)
    extents.push_back({solid.leafMin.x() - kGridReach, solid.leafMin.z() - kGridReach, solid.leafMax.x() + kGridReach,
                       solid.leafMax.z() + kGridReach});
  l.near.Build(extents);
  return l;
}

RayShortcut::Solid::Bounds RayShortcut::BoundsOf(const Solid& s) {
  // Each bound as the tests wrote it against the ray, in the same float operations.
  const btScalar h = s.half.y();
  const bool box = s.kind == Solid::Kind::Box;
  return {s.leafMin.x() - kOutside, s.leafMax.x() + kOutside, s.leafMin.z() - kOutside, s.leafMax.z() + kOutside,
          s.leafMin.y() - kOutside, s.leafMax.y() + kOutside, s.leafMin.x() + kInside, s.leafMax.x() - kInside,
          s.leafMin.z() + kInside,  s.leafMax.z() - kInside,  h + kOutside,            -h - kOutside,
          h + kInside,              box ? h - kInside : h - s.half.z() - kInside,    s.half.x() + kOutside,
          s.half.z() + kOutside,    s.half.x() - kInside,   s.half.z() - kInside};
}

RayShortcut::Answer RayShortcut::Test(const Solid& s, float x, float z, float top, float bottom) {
  const Solid::Bounds& b = s.b;
  // Outside the broadphase's box Bullet never looks at the shape.
  if (x < b.outMinX || x > b.outMaxX || z < b.outMinZ || z > b.outMaxZ || bottom > b.outMaxY || top < b.outMinY)
    return Answer::Miss;
  if (s.kind == Solid::Kind::Other) return Answer::Unsure;
  const bool inLeaf = x > b.inMinX && x < b.inMaxX && z > b.inMinZ && z < b.inMaxZ;
  const btVector3 d(x - s.origin.x(), 0, z - s.origin.z());
  const btScalar lx = d.dot(s.axisX), lz = d.dot(s.axisZ);
  const btScalar high = top - s.origin.y(), low = bottom - s.origin.y();
  if (low > b.topOut || high < b.bottomOut) return Answer::Miss;
  if (s.kind == Solid::Kind::Box) {
    if (std::fabs(lx) > b.sideOutX || std::fabs(lz) > b.sideOutZ) return Answer::Miss;
    const bool through = std::fabs(lx) < b.sideInX && std::fabs(lz) < b.sideInZ && high > b.topIn && low < b.rimIn;
    return through && inLeaf ? Answer::Hit : Answer::Unsure;
  }
  // A cylinder (its radius in x): its top is flat inside the rim's rounding, and its side
  // reaches down to one margin below the top at every distance under the radius.
  const btScalar distance = std::sqrt(lx * lx + lz * lz);
  if (distance > b.sideOutX) return Answer::Miss;
  const bool through = distance < b.sideInX && high > b.topIn && low < b.rimIn;
  return through && inLeaf ? Answer::Hit : Answer::Unsure;
}

RayShortcut::Answer RayShortcut::Classify(const List& l, float x, float z, float top, float bottom) {
  // A hit through any one solid is certain whatever the others would say, so the solid of the
  // last hit may be asked first.
  if (l.lastHit < l.solids.size() && Test(l.solids[l.lastHit], x, z, top, bottom) == Answer::Hit) return Answer::Hit;
  Answer answer = Answer::Miss;
  for (uint32_t i : l.near.At(x, z)) {
    const Answer a = Test(l.solids[i], x, z, top, bottom);
    if (a == Answer::Hit) {
      l.lastHit = i;
      return a;
    }
    if (a == Answer::Unsure) answer = a;
  }
  return answer;
}

uint64_t RayShortcut::HitsThroughLast(const List& l, std::span<const Vec3> at, float top, float bottom) {
  if (l.lastHit >= l.solids.size()) return 0;
  const Solid& s = l.solids[l.lastHit];
  const Solid::Bounds& b = s.b;
  // Test's conditions for a hit, the height's once for the row and the rest for each ray
  // without branches, so that the loop runs over the row in vector registers.
  const btScalar high = top - s.origin.y(), low = bottom - s.origin.y();
  if (s.kind == Solid::Kind::Other || bottom > b.outMaxY || top < b.outMinY || low > b.topOut || high < b.bottomOut ||
      !(high > b.topIn) || !(low < b.rimIn))
    return 0;
  const bool box = s.kind == Solid::Kind::Box;
  uint64_t hits = 0;
  for (size_t i = 0; i < at.size(); ++i) {
    const float x = at[i].x, z = at[i].z;
    const bool inLeaf = (x >= b.outMinX) & (x <= b.outMaxX) & (z >= b.outMinZ) & (z <= b.outMaxZ) & (x > b.inMinX) &
                        (x < b.inMaxX) & (z > b.inMinZ) & (z < b.inMaxZ);
    const btVector3 d(x - s.origin.x(), 0, z - s.origin.z());
    const btScalar lx = d.dot(s.axisX), lz = d.dot(s.axisZ);
    bool through;
    if (box) {
      const btScalar ax = std::fabs(lx), az = std::fabs(lz);
      through = (ax <= b.sideOutX) & (az <= b.sideOutZ) & (ax < b.sideInX) & (az < b.sideInZ);
    } else {
      const btScalar distance = std::sqrt(lx * lx + lz * lz);
      through = (distance <= b.sideOutX) & (distance < b.sideInX);
    }
    hits |= static_cast<uint64_t>(inLeaf & through) << i;
  }
  return hits;
}

bool RayShortcut::SphereSurelyHits(const List& l, float x, float z, float radius, float top, float bottom) {
  for (uint32_t i : l.near.At(x, z)) {
    const Solid& s = l.solids[i];
    if (s.kind == Solid::Kind::Other) continue;
    const btVector3 d(x - s.origin.x(), 0, z - s.origin.z());
    const btScalar lx = d.dot(s.axisX), lz = d.dot(s.axisZ);
    // The top face is flat out to the box's sides, and to a cylinder's rim less its rounding.
    const bool overTop = s.kind == Solid::Kind::Box
                             ? std::fabs(lx) < s.half.x() - kInside && std::fabs(lz) < s.half.z() - kInside
                             : std::sqrt(lx * lx + lz * lz) < s.half.x() - s.half.z() - kInside;
    const btScalar flat = s.origin.y() + s.half.y() - (s.kind == Solid::Kind::Box ? 0 : s.half.z());
    if (overTop && top - radius > s.origin.y() + s.half.y() + kOutside && bottom + radius < flat - kInside)
      return true;
  }
  return false;
}

bool RayShortcut::BoxMisses(const List& l, const btVector3& lo, const btVector3& hi) {
  return !l.near.Any({lo.x(), lo.z(), hi.x(), hi.z()}, [&](uint32_t i) {
    const Solid::Bounds& b = l.solids[i].b;
    return !(hi.x() < b.outMinX || lo.x() > b.outMaxX || hi.y() < b.outMinY || lo.y() > b.outMaxY ||
             hi.z() < b.outMinZ || lo.z() > b.outMaxZ);
  });
}

}  // namespace engine
