#pragma once
// The queries of one engine's physics world, for game code:
//   engine::Physics(engine()).Raycast(ray, hit, 10, mask)
// With no physics world installed in that engine, ray casts hit nothing, gravity reads as
// the default and setters do nothing. A Physics is cheap to make and keeps no state of its
// own beyond the world it found; make one where it is used rather than keeping it.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Engine;
class PhysicsWorld;

class Physics {
 public:
  explicit Physics(Engine& engine);

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = LayerMask::DefaultRaycastLayers(), QueryTriggers triggers = QueryTriggers::Collide) const;
  // Whether the ray hits anything (cheaper than asking where).
  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers = QueryTriggers::Collide) const;
  // Rays of one direction from several origins, answered in order into `hits`
  // (PhysicsWorld::RaycastEach); returns how many were answered.
  size_t RaycastEach(std::span<const Vec3> origins, Vec3 direction, float maxDistance, LayerMask mask,
                     QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits) const;
  // Shape casts (see PhysicsWorld): triggers are not hit unless asked for.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, RaycastHit& hit, float maxDistance,
               LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask,
                QueryTriggers triggers = QueryTriggers::Ignore) const;
  // The world box around every solid collider on the mask's layers; false when there is none.
  bool ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi) const;
  // A reading of the world's clock at the last change of a collider on one of the mask's
  // layers (added, removed, moved, reshaped, or its object moved to or from the layer): what
  // was measured while it reads the same still holds. 0 without a world.
  uint64_t LastColliderChange(LayerMask mask) const;
  Vec3 gravity() const;
  void SetGravity(Vec3 g) const;
  // Separates (ignore = true) or joins two layers in the collision matrix.
  void IgnoreLayerCollision(int a, int b, bool ignore = true) const;
  bool GetIgnoreLayerCollision(int a, int b) const;

 private:
  PhysicsWorld* world_;  // none when the engine has no physics world
};

}  // namespace engine
