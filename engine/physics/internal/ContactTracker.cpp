#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PairRules.h"

namespace engine {
namespace {

Vec3 VelocityOf(const ColliderProxy& p) {
  return p.body ? FromBullet(p.body->body->getLinearVelocity()) : Vec3{};
}

// Trigger events carry neither velocities nor points.
EventSide SideOf(const ColliderProxy& p, bool contact) {
  return {Ref<Collider>(p.collider), Ref<Rigidbody>(p.body ? p.body->rigidbody : nullptr),
          contact ? VelocityOf(p) : Vec3{}};
}

// Bullet's normal against a triangle mesh follows the triangle's edges where the other shape
// straddles them; a mesh contact reports the face normal of its triangle instead, on the
// side Bullet's normal points to.
btVector3 SurfaceNormal(const btManifoldPoint& pt, const ColliderProxy& p0, const ColliderProxy& p1,
                        const btPersistentManifold& m) {
  const btVector3& n = pt.m_normalWorldOnB;
  const bool meshIsB = !p1.shape.isConvex() && !p1.shape.isEmpty();
  const ColliderProxy& mesh = meshIsB ? p1 : p0;
  Vec3 local;
  if (mesh.shape.isConvex() || !mesh.shape.FaceNormal(meshIsB ? pt.m_index1 : pt.m_index0, local)) return n;
  const btCollisionObject* body = meshIsB ? m.getBody1() : m.getBody0();
  btVector3 face = body->getWorldTransform().getBasis() * ToBullet(local);
  return face.dot(n) < 0 ? -face : face;
}

}  // namespace

ContactTracker::ContactTracker(Engine& engine, const LayerCollisionMatrix& layers, float contactOffset)
    : engine_(engine), layers_(layers), contactOffset_(contactOffset) {}

bool ContactTracker::Collect(const btPersistentManifold& m, Pair& out) const {
  ColliderProxy* p0 = ProxyOf(m.getBody0());
  ColliderProxy* p1 = ProxyOf(m.getBody1());
  if (!p0 || !p1 || !MayEverMeet(*p0, *p1) || !LayersMeet(layers_, *p0, *p1)) return false;
  const bool swap = p0->id > p1->id;
  out.a = swap ? p1 : p0;
  out.b = swap ? p0 : p1;
  out.lo = out.a->id;
  out.hi = out.b->id;
  out.trigger = p0->trigger || p1->trigger;
  out.announced = false;
  // Triggers overlap only when the shapes interpenetrate; solid shapes touch within the offset.
  const float limit = out.trigger ? 0.0f : contactOffset_;
  ContactSet& c = out.contacts;
  c.count = 0;
  for (int i = 0; i < m.getNumContacts() && c.count < ContactSet::kMax; ++i) {
    const btManifoldPoint& pt = m.getContactPoint(i);
    if (pt.getDistance() >= limit) continue;
    auto k = static_cast<size_t>(c.count++);
    if (out.trigger) continue;  // trigger events carry no points: only whether there are any
    c.onA[k] = FromBullet(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
    c.onB[k] = FromBullet(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
    const btVector3 normal = SurfaceNormal(pt, *p0, *p1, m);
    c.normalOnB[k] = FromBullet(swap ? -normal : normal);
    c.separation[k] = pt.getDistance();
  }
  return c.count > 0;
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
  current_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    if (!Collect(*m, current_.emplace_back())) current_.pop_back();
  }
  std::sort(current_.begin(), current_.end());
  MergeDuplicates();
}

void ContactTracker::MergeDuplicates() {
  // A pair can own more than one manifold; its points are joined up to the limit.
  size_t out = 0;
  for (size_t i = 0; i < current_.size(); ++i) {
    if (out > 0 && current_[out - 1].lo == current_[i].lo && current_[out - 1].hi == current_[i].hi) {
      ContactSet& into = current_[out - 1].contacts;
      const ContactSet& from = current_[i].contacts;
      for (int k = 0; k < from.count && into.count < ContactSet::kMax; ++k, ++into.count) {
        auto d = static_cast<size_t>(into.count), s = static_cast<size_t>(k);
        into.onA[d] = from.onA[s];
        into.onB[d] = from.onB[s];
        into.normalOnB[d] = from.normalOnB[s];
        into.separation[d] = from.separation[s];
      }
      continue;
    }
    if (out != i) current_[out] = current_[i];
    ++out;
  }
  current_.resize(out);
}

void ContactTracker::Queue(const Pair& p, size_t index, EventKind kind) {
  PhysicsEvent& e = queue_.emplace_back();
  e.kind = kind;
  e.trigger = p.trigger;
  e.lo = p.lo;
  e.hi = p.hi;
  e.pairIndex = index;
  e.pairsVersion = pairsVersion_;
  e.a = SideOf(*p.a, !p.trigger);
  e.b = SideOf(*p.b, !p.trigger);
  if (kind != EventKind::Exit && !p.trigger) e.contacts = p.contacts;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  Gather(dispatcher);
  ++pairsVersion_;  // the version of current_ once it becomes pairs_ below
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current_.size()) {
    // Events of this step's pairs note their place in current_, which becomes pairs_.
    if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
      if (pairs_[i].announced) Queue(pairs_[i], 0, EventKind::Exit);
      ++i;
    } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
      Queue(current_[j], j, EventKind::Enter);
      Queue(current_[j], j, EventKind::Stay);
      ++j;
    } else {
      if (pairs_[i].trigger != current_[j].trigger) {
        // A collider turned into a trigger or back: the old kind of pair ends.
        if (pairs_[i].announced) Queue(pairs_[i], 0, EventKind::Exit);
        Queue(current_[j], j, EventKind::Enter);
      } else {
        current_[j].announced = pairs_[i].announced;
      }
      Queue(current_[j], j, EventKind::Stay);
      ++i;
      ++j;
    }
  }
  pairs_.swap(current_);
}

void ContactTracker::EndPairsOf(const ColliderProxy& proxy, bool announce) {
  auto involves = [&](const Pair& p) { return p.a == &proxy || p.b == &proxy; };
  for (const Pair& p : pairs_)
    if (announce && involves(p) && p.announced) Queue(p, 0, EventKind::Exit);
  const size_t before = pairs_.size();
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
  if (pairs_.size() != before) ++pairsVersion_;
}

ContactTracker::Pair* ContactTracker::Find(const PhysicsEvent& e) {
  if (e.pairsVersion == pairsVersion_) return e.pairIndex < pairs_.size() ? &pairs_[e.pairIndex] : nullptr;
  // The pairs changed since the event was queued: look the pair up, if it is still there.
  Pair key;
  key.lo = e.lo;
  key.hi = e.hi;
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
  return it != pairs_.end() && it->lo == e.lo && it->hi == e.hi ? &*it : nullptr;
}

void ContactTracker::Dispatch(const PhysicsEvent& e) {
  if (e.kind != EventKind::Exit) {
    // The pair may have ended since the event was queued (a hook disabled a collider).
    Pair* p = Find(e);
    if (!p) return;
    if (e.kind == EventKind::Enter) p->announced = true;
  }
  DeliverToReceivers(e);
}

void ContactTracker::Deliver() {
  if (inDelivery_) return;
  inDelivery_ = true;
  // Batch by batch: events that hooks queue meanwhile go to queue_ and follow in order, and
  // the batch being delivered never moves under them.
  while (!queue_.empty() && !engine_.isQuitting()) {
    delivering_.swap(queue_);
    for (const PhysicsEvent& e : delivering_) {
      if (engine_.isQuitting()) break;
      Dispatch(e);
    }
    delivering_.clear();
  }
  queue_.clear();
  inDelivery_ = false;
}

}  // namespace engine
