#include "engine/physics/Physics.h"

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
