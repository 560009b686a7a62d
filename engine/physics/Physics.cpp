#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld* CurrentWorld() {
  Engine* e = Engine::TryCurrent();
  return e ? PhysicsWorld::Of(*e) : nullptr;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->Raycast(ray, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->Raycast(ray, maxDistance, mask, triggers);
}

size_t Physics::RaycastEach(std::span<const Vec3> origins, Vec3 direction, float maxDistance, LayerMask mask,
                            QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits) {
  if (PhysicsWorld* w = CurrentWorld()) return w->RaycastEach(origins, direction, maxDistance, mask, triggers, stopAtMiss, hits);
  // No world: nothing is hit.
  const size_t n = stopAtMiss ? std::min<size_t>(origins.size(), 1) : origins.size();
  std::fill_n(hits.begin(), n, false);
  return n;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggers triggers) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                         QueryTriggers triggers) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->SphereCast(origin, radius, direction, maxDistance, mask, triggers);
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->BoxCast(center, halfExtents, orientation, direction, hit, maxDistance, mask, triggers);
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->CheckSphere(center, radius, mask, triggers);
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->CheckBox(center, halfExtents, orientation, mask, triggers);
}

bool Physics::ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi) {
  PhysicsWorld* w = CurrentWorld();
  return w && w->ColliderBounds(mask, lo, hi);
}

uint64_t Physics::LastColliderChange(LayerMask mask) {
  PhysicsWorld* w = CurrentWorld();
  return w ? w->LastColliderChange(mask) : 0;
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = CurrentWorld();
  return w ? w->gravity() : kDefaultGravity;
}

void Physics::SetGravity(Vec3 g) {
  if (PhysicsWorld* w = CurrentWorld()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = CurrentWorld()) w->layerCollisions().Set(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = CurrentWorld();
  return w && !w->layerCollisions().Collides(a, b);
}

}  // namespace engine
