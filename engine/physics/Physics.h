#pragma once
// Static access to the running engine's physics world, for game code. With no engine or
// no physics world installed, ray casts hit nothing, gravity reads as the default and
// setters do nothing.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Whether the ray hits anything (cheaper than asking where).
  static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers = QueryTriggers::Collide);
  // Rays of one direction from several origins, answered in order into `hits`
  // (PhysicsWorld::RaycastEach); returns how many were answered.
  static size_t RaycastEach(std::span<const Vec3> origins, Vec3 direction, float maxDistance, LayerMask mask,
                            QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits);
  // Shape casts (see PhysicsWorld): triggers are not hit unless asked for.
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggers triggers = QueryTriggers::Ignore);
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                         QueryTriggers triggers = QueryTriggers::Ignore);
  static bool BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore);
  static bool CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore);
  static bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask,
                       QueryTriggers triggers = QueryTriggers::Ignore);
  // The world box around every solid collider on the mask's layers; false when there is none.
  static bool ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi);
  // A reading of the world's clock at the last change of a collider on one of the mask's
  // layers (added, removed, moved, reshaped, or its object moved to or from the layer): what
  // was measured while it reads the same still holds. 0 without a world.
  static uint64_t LastColliderChange(LayerMask mask);
  static Vec3 gravity();
  static void SetGravity(Vec3 g);
  // Separates (ignore = true) or joins two layers in the collision matrix.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
