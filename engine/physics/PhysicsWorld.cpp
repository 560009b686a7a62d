#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), scene_(std::make_unique<BulletScene>(engine, layers_, gravity_, kContactOffset)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
  auto owned = std::make_unique<PhysicsWorld>(engine);
  PhysicsWorld& world = *owned;
  engine.SetPhysics(std::move(owned));
  // Bodies first, so that colliders attach to them as they join.
  for (Component* c : engine.components())
    if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->isEnabledHookActive()) world.Add(*rb);
  for (Component* c : engine.components())
    if (auto* col = dynamic_cast<Collider*>(c); col && col->isEnabledHookActive()) world.Add(*col);
  return world;
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) {
  // Asked for every query: the class is final, so comparing the exact type is the cast's
  // answer without its walk of the class hierarchy.
  PhysicsSystem* system = engine.physics();
  return system && typeid(*system) == typeid(PhysicsWorld) ? static_cast<PhysicsWorld*>(system) : nullptr;
}

void PhysicsWorld::Step(float fixedDelta) { scene_->Step(fixedDelta); }

void PhysicsWorld::SetGravity(Vec3 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return;
  gravity_ = g;
  scene_->SetGravity(g);
}

namespace {
// The direction as a unit vector; most callers give one already, which normalising would
// return bit for bit.
Vec3 Unit(Vec3 d) { return d.SqrMagnitude() == 1.0f ? d : d.Normalized(); }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A ray's unit direction and length, or none when they make it malformed.
bool RayLength(Vec3 direction, float maxDistance, Vec3& dir, float& length) {
  dir = Unit(direction);
  if (!(maxDistance >= 0) || dir == Vec3::Zero()) return false;
  length = std::fmin(maxDistance, PhysicsWorld::kMaxRayDistance);
  return true;
}

// The segment a ray covers, or none when the ray is malformed.
bool RaySegment(const Ray& ray, float maxDistance, Vec3& to, float& length) {
  Vec3 dir;
  if (!RayLength(ray.direction, maxDistance, dir, length) || !Finite(ray.origin)) return false;
  to = ray.origin + dir * length;
  return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) const {
  Vec3 to;
  float length;
  return RaySegment(ray, maxDistance, to, length) && scene_->Raycast(ray.origin, to, length, mask, triggers, hit);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) const {
  Vec3 to;
  float length;
  return RaySegment(ray, maxDistance, to, length) && scene_->RaycastAny(ray.origin, to, length, mask, triggers);
}

size_t PhysicsWorld::RaycastEach(std::span<const Vec3> origins, Vec3 direction, float maxDistance, LayerMask mask,
                                 QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits) const {
  // The rays' ends, each written before it is read: left unset rather than zeroed, which
  // cost a pose's floor probes more than working out their nine ends.
  constexpr size_t kChunk = 64;
  union Ends {
    Ends() {}
    Vec3 at[kChunk];
  } to;
  // The direction and length are the same for every ray of the row: each well-formed ray's
  // end is worked out as RaySegment works it out.
  Vec3 dir{};
  float length = 0;
  const bool wellFormed = RayLength(direction, maxDistance, dir, length);
  size_t done = 0;
  while (done < origins.size()) {
    const size_t n = std::min(origins.size() - done, kChunk);
    size_t valid = 0;
    while (valid < n && wellFormed && Finite(origins[done + valid])) {
      to.at[valid] = origins[done + valid] + dir * length;
      ++valid;
    }
    const size_t answered = scene_->RaycastAnyEach(origins.subspan(done, valid), {to.at, valid}, length, mask,
                                                   triggers, stopAtMiss, hits.subspan(done, valid));
    done += answered;
    if (answered < valid) return done;  // stopped at a miss
    if (valid < n) {  // a malformed ray hits nothing
      hits[done++] = false;
      if (stopAtMiss) return done;
    }
  }
  return done;
}

namespace {
// The motion of a cast, or none when the cast is malformed.
bool CastMotion(Vec3 origin, Vec3 direction, float maxDistance, Vec3& motion) {
  Vec3 dir;
  float length;
  if (!RayLength(direction, maxDistance, dir, length) || !Finite(origin)) return false;
  motion = dir * length;
  return true;
}
}  // namespace

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggers triggers) const {
  Vec3 motion;
  if (!(radius > 0) || !CastMotion(origin, direction, maxDistance, motion)) return false;
  return scene_->Sweep(QueryShape::Ball(radius), ToBullet(origin, Quat::Identity()), motion, mask, triggers, hit);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                              QueryTriggers triggers) const {
  Vec3 motion;
  return radius > 0 && CastMotion(origin, direction, maxDistance, motion) &&
         scene_->SphereSweepAny(radius, origin, motion, mask, triggers);
}

bool PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggers triggers) const {
  Vec3 motion;
  if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0) || !CastMotion(center, direction, maxDistance, motion))
    return false;
  return scene_->Sweep(QueryShape::Box(ToBullet(halfExtents)), ToBullet(center, orientation.Normalized()), motion, mask,
                       triggers, hit);
}

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) const {
  if (!(radius > 0) || !Finite(center)) return false;
  return scene_->Overlaps(QueryShape::Ball(radius), ToBullet(center, Quat::Identity()), mask, triggers);
}

bool PhysicsWorld::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask,
                            QueryTriggers triggers) const {
  if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0) || !Finite(center)) return false;
  return scene_->Overlaps(QueryShape::Box(ToBullet(halfExtents)), ToBullet(center, orientation.Normalized()), mask,
                          triggers);
}

void PhysicsWorld::SetShortcuts(bool on) { scene_->SetShortcuts(on); }

bool PhysicsWorld::ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi) const {
  return scene_->ColliderBounds(mask, lo, hi);
}

uint64_t PhysicsWorld::LastColliderChange(LayerMask mask) const { return scene_->LastColliderChange(mask); }

int PhysicsWorld::colliderCount() const { return scene_->colliderCount(); }
int PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }

void PhysicsWorld::Add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  scene_->AddCollider(c);
}

void PhysicsWorld::Remove(Collider& c, bool announce) {
  if (c.world_ != this) return;
  scene_->RemoveCollider(c, announce);
  c.world_ = nullptr;
}

void PhysicsWorld::Rebuild(Collider& c) {
  if (c.world_ == this) scene_->RebuildCollider(c);
}

void PhysicsWorld::Add(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  scene_->AddBody(b);
}

void PhysicsWorld::Remove(Rigidbody& b) {
  if (b.world_ != this) return;
  scene_->RemoveBody(b);
  b.world_ = nullptr;
}

void PhysicsWorld::Rebuild(Rigidbody& b) {
  if (b.world_ == this) scene_->RebuildBody(b);
}

}  // namespace engine
