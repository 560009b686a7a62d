#pragma once
// Bullet hooks that apply the pair rules: the broadphase filter rejects pairs that can
// never meet and pairs whose layers the collision matrix separates (as of the start of the
// step: BulletScene pairs again what a change of a layer or of the matrix lets meet); the
// dispatcher skips, and keeps out of the solver, pairs whose layers the matrix separates
// (a pair made before its layers parted), and skips pairs that only report events when
// nobody takes them.
#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/internal/PairRules.h"

namespace engine {

class PairFilter final : public btOverlapFilterCallback {
 public:
  // `layers`: the matrix as of the start of the step, which the proxies' layers are too.
  explicit PairFilter(const LayerCollisionMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ColliderProxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ColliderProxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && MayEverMeet(*a, *b) && (!separates_ || LayersMeet(layers_, *a, *b));
  }
  // Off, pairs of separated layers are made too and only the dispatcher turns them away.
  void SetSeparatesLayers(bool on) { separates_ = on; }

 private:
  const LayerCollisionMatrix& layers_;
  bool separates_ = true;
};

class LayerDispatcher final : public btCollisionDispatcher {
 public:
  LayerDispatcher(btCollisionConfiguration* config, const LayerCollisionMatrix& layers)
      : btCollisionDispatcher(config), layers_(layers) {}

  // A pair is measured when its layers meet and the solver needs its contacts or someone
  // hears its events. Bullet's own rules are taken inline: every pair the step looks at asks.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->isActive() && !b->isActive()) return false;
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    ColliderProxy* pa = ProxyOf(a);
    ColliderProxy* pb = ProxyOf(b);
    if (!pa || !pb || !LayersMeet(layers_, *pa, *pb)) return false;
    return Responds(a, b) || Heard(*pa, *pb, hearingStamp_);
  }
  // Set before each step: moves whenever a component or a body came or went.
  void SetHearingStamp(uint64_t stamp) { hearingStamp_ = stamp; }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return Responds(a, b) && Meet(a, b);
  }

 private:
  // Bullet's rule for a pair the solver uses: both respond to contacts and one of them is
  // dynamic.
  static bool Responds(const btCollisionObject* a, const btCollisionObject* b) {
    return a->hasContactResponse() && b->hasContactResponse() &&
           (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject());
  }
  bool Meet(const btCollisionObject* a, const btCollisionObject* b) const {
    const ColliderProxy* pa = ProxyOf(a);
    const ColliderProxy* pb = ProxyOf(b);
    return pa && pb && LayersMeet(layers_, *pa, *pb);
  }
  const LayerCollisionMatrix& layers_;
  uint64_t hearingStamp_ = 0;
};

// Which colliders a query looks at: those on the mask's layers, triggers only if asked for.
class QueryFilter {
 public:
  QueryFilter(LayerMask mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {}
  bool Accepts(const btBroadphaseProxy* proxy) const {
    const ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p || !p->collider) return false;
    if (!hitTriggers_ && p->collider->isTrigger()) return false;
    return mask_.Contains(p->collider->gameObject().layer());
  }

 private:
  LayerMask mask_;
  bool hitTriggers_;
};

// Nearest hit among colliders on the mask's layers, optionally skipping triggers.
class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  LayerRayCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers)
      : ClosestRayResultCallback(from, to), filter_(mask, hitTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

 private:
  QueryFilter filter_;
};

// Nearest hit of a swept convex shape among colliders on the mask's layers.
class LayerSweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  LayerSweepCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers)
      : ClosestConvexResultCallback(from, to), filter_(mask, hitTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

 private:
  QueryFilter filter_;
};

// Whether a probe shape overlaps any collider on the mask's layers: contact points closer
// than `depth` count (a negative distance is a penetration).
class LayerOverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  LayerOverlapCallback(LayerMask mask, bool hitTriggers, float depth) : filter_(mask, hitTriggers), depth_(depth) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < depth_) found = true;
    return 0;
  }

  bool found = false;

 private:
  QueryFilter filter_;
  float depth_;
};

}  // namespace engine
