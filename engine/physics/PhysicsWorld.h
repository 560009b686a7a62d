#pragma once
// The 3D physics world: the engine's physics module. Install it once per engine with
// PhysicsWorld::Install(engine); colliders and rigid bodies then join it while they are
// enabled on active objects. Game code reaches it through the Physics facade.
//
// One step (Step, called by the main loop after the physics-step hooks):
//   1. requested moves (MovePosition/MoveRotation) are written to the transforms; bodies,
//      carried colliders and static colliders take their poses from their transforms
//   2. the simulation advances one fixed step
//   3. dynamic bodies write their new poses back to their transforms
//   4. trigger and contact events are computed and delivered
//
// Which pairs report what:
//   - two colliders attached to the same rigid body never meet;
//   - two colliders with no rigid body (both static) never meet;
//   - layers that the collision matrix separates never meet;
//   - otherwise, if either collider is a trigger, the pair overlaps when the shapes
//     interpenetrate and reports trigger enter, stay and exit (a trigger sees static,
//     kinematic and dynamic colliders, and other triggers);
//   - otherwise the pair touches when the shapes are closer than kContactOffset and reports
//     contact begin, stay and end (kinematic against static included).
//
// Events of one step, in order of the pair (the lower instance id of the two colliders
// first, then the higher): a new pair gets enter (begin) and then stay in the same step;
// a continuing pair gets stay; a pair that came apart gets exit (end). Each event goes
// first to the components of one side, then to those of the other side, lower id first:
//   - trigger events go to every component of each collider's object, with the other
//     collider;
//   - contact events go to every component of each collider's object and, when the
//     collider is carried by a rigid body on another object, to the components of that
//     object too.
// Only components that are enabled on an active object that is not being destroyed
// receive callbacks. A pair the solver has no use for (a trigger pair, or a kinematic or
// carried collider against a static one) is measured only while some component on those
// objects takes its kind of events, enabled or not; when the first such component is added
// in the middle of an overlap, the pair starts then, with enter (begin) and stay.
//
// A collider leaving the world (disabled, its object deactivated or destroyed) ends its
// pairs at once: exit (end) is delivered right away to the other side, and to the leaving
// collider's own object when that object stays active (only the collider was disabled).
// If this happens inside a callback, the exits are delivered after the callback, within the
// same delivery pass; an exit whose other collider was destroyed in the meantime
// (DestroyImmediate inside a callback) is dropped, since there is nothing left to hand
// over. Pairs whose enter was never delivered end silently. Nothing is delivered while the
// engine is quitting.
//
// Pairs the solver never uses (triggers, kinematic or carried against static) are measured
// afresh every step; Bullet's persistent contact points would otherwise keep a shape
// "inside" a trigger after it has passed through.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/core/Systems.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Engine;
class Rigidbody;
class BulletScene;

class PhysicsWorld final : public PhysicsSystem {
 public:
  // Distance under which two non-trigger shapes count as touching.
  static constexpr float kContactOffset = 0.01f;
  // Ray casts with no limit stop at this distance.
  static constexpr float kMaxRayDistance = 100000.0f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // Creates a world, installs it as the engine's physics module and registers every
  // collider and rigid body that is already enabled.
  static PhysicsWorld& Install(Engine& engine);
  // The engine's world, or none when no physics world is installed.
  static PhysicsWorld* Of(Engine& engine);

  void Step(float fixedDelta) override;
  void SetLayersThatMeet(const std::array<uint32_t, 32>& rows) override { layers_.SetRows(rows); }

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);

  LayerCollisionMatrix& layerCollisions() { return layers_; }
  const LayerCollisionMatrix& layerCollisions() const { return layers_; }

  // The nearest collider the ray hits within maxDistance on a layer in `mask`.
  // A zero direction, or a negative or NaN distance, hits nothing.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
               QueryTriggers triggers = QueryTriggers::Collide) const;
  // Whether the ray hits a collider within maxDistance on a layer in `mask`.
  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers = QueryTriggers::Collide) const;
  // Rays of one direction from several origins, each answered as that Raycast answers it,
  // in order, into `hits` (as long as `origins`); with `stopAtMiss` the answers end with the
  // first miss. Returns how many were answered. Cheaper than a Raycast each: the colliders
  // near the rays are looked up once.
  size_t RaycastEach(std::span<const Vec3> origins, Vec3 direction, float maxDistance, LayerMask mask,
                     QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits) const;

  // Shape casts: the nearest collider on a layer in `mask` that a sphere or a box (turned by
  // `orientation`) meets when it moves from where it is along `direction` for up to
  // maxDistance. Colliders it already overlaps at the start may or may not be reported.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Whether the sphere meets anything.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, RaycastHit& hit, float maxDistance,
               LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Overlap tests: whether a sphere or a turned box placed there overlaps a collider on a
  // layer in `mask` (touching is not overlapping).
  bool CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask,
                QueryTriggers triggers = QueryTriggers::Ignore) const;

  // Queries whose answer is certain without Bullet (a ray straight down through a deck or
  // far from everything, a sweep or overlap test far from every collider) skip Bullet; on
  // by default, and so does the step's island pass and solver while no dynamic body is in the
  // world, and the broadphase makes no pair of layers the matrix separates. Off, every query
  // goes to Bullet, every step runs both, and such pairs are made and turned away at each
  // step, so the two can be compared.
  void SetShortcuts(bool on);
  // The world box (margins included) around every collider on the mask's layers that is
  // not a trigger; false when there is none.
  bool ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi) const;
  // The clock at the last change of a collider on one of the mask's layers in Bullet's world:
  // added, removed, moved, reshaped, or its object moved to or from one of them. Every query
  // on those layers answers the same while it reads the same.
  uint64_t LastColliderChange(LayerMask mask) const;

  Engine& engine() const { return *engine_; }
  int colliderCount() const;
  int bodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  void Add(Collider& c);
  void Remove(Collider& c, bool announce = true);
  void Rebuild(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);
  void Rebuild(Rigidbody& b);

  Engine* engine_;
  Vec3 gravity_{0, -9.81f, 0};
  LayerCollisionMatrix layers_;
  std::unique_ptr<BulletScene> scene_;
};

}  // namespace engine
