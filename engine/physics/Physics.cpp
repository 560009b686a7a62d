/*
 * Forwards each query and setting to the physics world looked up once, at construction, and gives
 * a fixed answer when that lookup found none. The pointer is neither owned nor refreshed, so a
 * Physics must not be used after its world is gone, and one made before a world exists stays
 * without it.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
Physics::Physics(Engine& engine) : world_(PhysicsWorld::Of(engine)) {}

// Without a world `hit` is left as the caller had it, so read it only after a true result.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers) const {
  PhysicsWorld* w = world_;
  return w && w->Raycast(ray, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) const {
  PhysicsWorld* w = world_;
  return w && w->Raycast(ray, maxDistance, mask, triggers);
}

size_t Physics::RaycastEach(std::span<const Vec3> origins, Vec3 direction, float maxDistance, LayerMask mask,
                            QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits) const {
  if (PhysicsWorld* w = world_) return w->RaycastEach(origins, direction, maxDistance, mask, triggers, stopAtMiss, hits);
  // No world: nothing is hit.
  const size_t n = stopAtMiss ? std::min<size_t>(origins.size(), 1) : origins.size();
  // The first ray already misses, so with stopAtMiss five origins give one answer, without it
  // five, and no origins give zero. `hits` needs room for that many, since fill_n checks no
  // bounds.
  std::fill_n(hits.begin(), n, false);
  return n;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggers triggers) const {
  PhysicsWorld* w = world_;
  return w && w->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                         QueryTriggers triggers) const {
  PhysicsWorld* w = world_;
  return w && w->SphereCast(origin, radius, direction, maxDistance, mask, triggers);
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggers triggers) const {
  PhysicsWorld* w = world_;
  return w && w->BoxCast(center, halfExtents, orientation, direction, hit, maxDistance, mask, triggers);
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) const {
  PhysicsWorld* w = world_;
  return w && w->CheckSphere(center, radius, mask, triggers);
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask, QueryTriggers triggers) const {
  PhysicsWorld* w = world_;
  return w && w->CheckBox(center, halfExtents, orientation, mask, triggers);
}

// `lo` and `hi` stay unwritten when there is no world.
bool Physics::ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi) const {
  PhysicsWorld* w = world_;
  return w && w->ColliderBounds(mask, lo, hi);
}

uint64_t Physics::LastColliderChange(LayerMask mask) const {
  PhysicsWorld* w = world_;
  return w ? w->LastColliderChange(mask) : 0;
}

Vec3 Physics::gravity() const {
  PhysicsWorld* w = world_;
  return w ? w->gravity() : kDefaultGravity;
}

void Physics::SetGravity(Vec3 g) const {
  if (PhysicsWorld* w = world_) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) const {
  // The matrix stores which layers collide, the opposite of `ignore`, hence the negation here and
  // in the getter.
  if (PhysicsWorld* w = world_) w->layerCollisions().Set(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
  PhysicsWorld* w = world_;
  // No world reads as not ignored, even after a call to ignore the pair. With a world, a layer
  // outside 0..31 reads as ignored: Collides(32, 0) is false, so this gives true.
  return w && !w->layerCollisions().Collides(a, b);
}

}  // namespace engine
