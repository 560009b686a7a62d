// The query half of BulletScene: ray casts, sweeps and overlap tests, answered without
// Bullet where the answer is certain (RayShortcut) and otherwise by Bullet's own tests.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletFilters.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletScene.h"
#include "engine/physics/internal/DynamicsWorld.h"

namespace engine {

// Picks the colliders that certain answers rest on; the queries below reach it either directly or
// through Misses. Each query tries such an answer first where its geometry allows and hands the
// rest to Bullet: rays go through Ask and its cache, sweeps and overlap tests through a box check.
// The last change on the mask's layers and the engine's layer change count go along with the
// request, since a moved collider or a changed layer makes a gathered list stale.
const RayShortcut::List& BulletScene::ShortcutList(LayerMask mask, QueryTriggers triggers) const {
  const bool hitTriggers = triggers == QueryTriggers::Collide;
  const QueryFilter filter(mask, hitTriggers);
  return shortcut_.Colliders(mask.value, hitTriggers, rays_.LastChange(mask.value), engine_.layerChanges(),
                             Gathering(filter));
}

// With shortcuts off this returns false, which means "not certain" rather than "something is
// there", so callers go on to Bullet.
bool BulletScene::Misses(const btVector3& lo, const btVector3& hi, LayerMask mask, QueryTriggers triggers) const {
  return shortcuts_ && RayShortcut::BoxMisses(ShortcutList(mask, triggers), lo, hi);
}

// Misses are stored as well as hits, so repeating a ray that met nothing also skips Bullet. Both
// callers finish with the returned reference before asking again.
const RayCache::Answer& BulletScene::Ask(const RayCache::Query& query) const {
  if (const RayCache::Answer* kept = rays_.Find(query, engine_.layerChanges())) return *kept;
  RayCache::Answer answer;
  const btVector3 a = ToBullet(query.from), b = ToBullet(query.to);
  LayerRayCallback cb(a, b, LayerMask(query.mask), query.triggers);
  world_->rayTest(a, b, cb);
  // The user pointer of a rigid body is its primary collider, which can be null; such a hit counts
  // as none.
  const ColliderProxy* p = cb.hasHit() ? ProxyOf(cb.m_collisionObject) : nullptr;
  if (p) {
    answer.hit = true;
    answer.point = FromBullet(cb.m_hitPointWorld);
    answer.normal = FromBullet(cb.m_hitNormalWorld).Normalized();
    // Bullet reports a fraction of the segment: 0.25 with a length of 8 gives 2. The length must
    // therefore match the distance between the two ends.
    answer.distance = cb.m_closestHitFraction * query.length;
    answer.collider = p->collider;
  }
  return rays_.Store(query, engine_.layerChanges(), answer);
}

bool BulletScene::Raycast(Vec3 from, Vec3 to, float length, LayerMask mask, QueryTriggers triggers,
                          RaycastHit& hit) const {
  // No shortcut is tried here, because those tell only whether something is hit, not the point,
  // normal or collider. On a miss `hit` keeps what it held.
  const RayCache::Answer& answer = Ask({from, to, length, mask.value, triggers == QueryTriggers::Collide});
  if (!answer.hit) return false;
  hit.point = answer.point;
  hit.normal = answer.normal;
  hit.distance = answer.distance;
  hit.collider = Ref<Collider>(answer.collider);
  return true;
}

bool BulletScene::RaycastAny(Vec3 from, Vec3 to, float length, LayerMask mask, QueryTriggers triggers) const {
  bool hit = false;
  RaycastAnyEach({&from, 1}, {&to, 1}, length, mask, triggers, false, {&hit, 1});
  return hit;
}

namespace {
// Whether every ray goes straight down from the first one's height to its end's.
bool DownRow(std::span<const Vec3> from, std::span<const Vec3> to) {
  // The empty check comes first, so `to[0]` is not read for an empty row.
  bool row = !from.empty() && to[0].y < from[0].y;
  for (size_t i = 0; i < from.size(); ++i)
    row &= from[i].x == to[i].x && from[i].z == to[i].z && from[i].y == from[0].y && to[i].y == to[0].y;
  return row;
}
}  // namespace

// With `stopAtMiss`, a first miss at index 2 returns 3 and leaves `hits[3]` onwards unwritten. A
// miss on the last ray also returns the full count, so the count alone does not prove that all
// rays hit.
size_t BulletScene::RaycastAnyEach(std::span<const Vec3> from, std::span<const Vec3> to, float length, LayerMask mask,
                                   QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits) const {
  // Gathered at the first straight-down ray; nothing runs between the rays, so they hold for all.
  const RayShortcut::List* colliders = nullptr;
  // A row straight down (a pose's floor probes, a walk map's row) asks the solid of the last
  // certain hit about every ray at once; the others are classified one by one.
  uint64_t sure = 0;
  if (shortcuts_ && from.size() <= 64 && DownRow(from, to)) {
    colliders = &ShortcutList(mask, triggers);
    sure = RayShortcut::HitsThroughLast(*colliders, from, from[0].y, to[0].y);
  }
  for (size_t i = 0; i < from.size(); ++i) {
    if (sure >> i & 1) {
      hits[i] = true;
      continue;
    }
    const Vec3 a = from[i], b = to[i];
    RayShortcut::Answer answer = RayShortcut::Answer::Unsure;
    if (shortcuts_ && a.x == b.x && a.z == b.z && b.y < a.y) {
      if (!colliders) colliders = &ShortcutList(mask, triggers);
      answer = RayShortcut::Classify(*colliders, a.x, a.z, a.y, b.y);
    }
    // Only an unsure answer reaches Ask; a certain miss writes false without it. Slanted, level
    // and upward rays stay unsure.
    hits[i] = answer == RayShortcut::Answer::Hit ||
              (answer == RayShortcut::Answer::Unsure &&
               Ask({a, b, length, mask.value, triggers == QueryTriggers::Collide}).hit);
    if (stopAtMiss && !hits[i]) return i + 1;
  }
  return from.size();
}

bool BulletScene::SphereSweepAny(float radius, Vec3 from, Vec3 motion, LayerMask mask, QueryTriggers triggers) const {
  // Only a certain hit ends here. A drop from y 3 by -2 is tested between 3 and 1; anything less
  // certain takes the full sweep.
  if (shortcuts_ && motion.x == 0 && motion.z == 0 && motion.y < 0 &&
      RayShortcut::SphereSurelyHits(ShortcutList(mask, triggers), from.x, from.z, radius, from.y, from.y + motion.y))
    return true;
  RaycastHit hit;
  return Sweep(QueryShape::Ball(radius), ToBullet(from, Quat::Identity()), motion, mask, triggers, hit);
}

bool BulletScene::Sweep(const QueryShape& shape, const btTransform& from, Vec3 motion, LayerMask mask,
                        QueryTriggers triggers, RaycastHit& hit) const {
  btTransform to = from;
  to.setOrigin(from.getOrigin() + ToBullet(motion));
  btVector3 lo, hi, endLo, endHi;
  shape.Bounds(from, lo, hi);
  shape.Bounds(to, endLo, endHi);
  // The shape keeps its orientation, so the box around its start and end bounds hold the whole
  // path. A ball of radius 0.5 moved 4 along x from 0 spans -0.5 to 4.5. On a slanted move the box
  // also covers space the shape never enters, so only a miss can be concluded from it.
  lo.setMin(endLo);
  hi.setMax(endHi);
  if (Misses(lo, hi, mask, triggers)) return false;
  LayerSweepCallback cb(from.getOrigin(), to.getOrigin(), mask, triggers == QueryTriggers::Collide);
  shape.With([&](const btConvexShape& s) {
    world_->convexSweepTest(&s, from, to, cb);
    return 0;
  });
  if (!cb.hasHit()) return false;
  const ColliderProxy* p = ProxyOf(cb.m_hitCollisionObject);
  if (!p) return false;
  hit.point = FromBullet(cb.m_hitPointWorld);
  hit.normal = FromBullet(cb.m_hitNormalWorld).Normalized();
  hit.distance = cb.m_closestHitFraction * motion.Magnitude();
  hit.collider = Ref<Collider>(p->collider);
  return true;
}

bool BulletScene::Overlaps(const QueryShape& shape, const btTransform& at, LayerMask mask,
                           QueryTriggers triggers) const {
  btVector3 lo, hi;
  shape.Bounds(at, lo, hi);
  if (Misses(lo, hi, mask, triggers)) return false;
  return shape.With([&](btConvexShape& s) {
    // The probe lives only for this call and is never added to the world, so it makes no lasting
    // pairs.
    btCollisionObject probe;
    probe.setCollisionShape(&s);
    probe.setWorldTransform(at);
    // Shapes that merely touch (within a millimetre) do not overlap.
    LayerOverlapCallback cb(mask, triggers == QueryTriggers::Collide, -1e-3f);
    world_->contactTest(&probe, cb);
    return cb.found;
  });
}

// Triggers are left out. When nothing matches, the result is false and `lo` and `hi` are
// untouched.
bool BulletScene::ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi) const {
  const QueryFilter filter(mask, false);
  bool any = false;
  for (const auto& p : colliders_) {
    const btCollisionObject* o = p->bulletObject();
    // A body kept out of the world has no broadphase handle, and the filter needs one.
    if (!o || !o->getBroadphaseHandle() || !filter.Accepts(o->getBroadphaseHandle())) continue;
    btVector3 oLo, oHi;
    // Measured from the shape at its current pose, since the tree's boxes carry a margin and are
    // stretched ahead of moves.
    o->getCollisionShape()->getAabb(o->getWorldTransform(), oLo, oHi);
    const Vec3 a(oLo.x(), oLo.y(), oLo.z()), b(oHi.x(), oHi.y(), oHi.z());
    // The first match replaces whatever the caller passed in; later ones only widen the box.
    lo = any ? Vec3(std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)) : a;
    hi = any ? Vec3(std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)) : b;
    any = true;
  }
  return any;
}

}  // namespace engine
