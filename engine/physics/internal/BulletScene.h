#pragma once
// Everything the physics world keeps in Bullet: the dynamics world, one collision object
// per static or carried collider, one rigid body per Rigidbody, and the event tracker.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/QueryShape.h"
#include "engine/physics/internal/Proxies.h"
#include "engine/physics/internal/RayCache.h"
#include "engine/physics/internal/RayShortcut.h"

namespace engine {

class Collider;
class DynamicsWorld;
class Engine;
class LayerDispatcher;
class PairFilter;
class Rigidbody;
class QueryFilter;

class BulletScene {
 public:
  BulletScene(Engine& engine, const LayerCollisionMatrix& layers, Vec3 gravity, float contactOffset);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  void AddCollider(Collider& c);
  // Ends the collider's pairs (delivering their exits unless `announce` is false) and
  // takes it out of the world.
  void RemoveCollider(Collider& c, bool announce);
  // Rebuilds the collider's shape from its current fields, refitting a mesh when it can.
  void RebuildCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void RebuildBody(Rigidbody& rb);

  void SetGravity(Vec3 g);
  void Step(float dt);
  bool Raycast(Vec3 from, Vec3 to, float length, LayerMask mask, QueryTriggers triggers, RaycastHit& hit) const;
  // Whether the ray hits anything: the same answer as Raycast, often without Bullet.
  bool RaycastAny(Vec3 from, Vec3 to, float length, LayerMask mask, QueryTriggers triggers) const;
  // Rays of the same length from each `from[i]` to `to[i]`, each answered as RaycastAny
  // answers it, in order, with the colliders of the mask taken once for all of them. Writes
  // each answer to `hits[i]`; with `stopAtMiss` stops after the first miss. Returns how many
  // rays were answered.
  size_t RaycastAnyEach(std::span<const Vec3> from, std::span<const Vec3> to, float length, LayerMask mask,
                        QueryTriggers triggers, bool stopAtMiss, std::span<bool> hits) const;
  // Whether a sphere moved from `from` by `motion` meets anything.
  bool SphereSweepAny(float radius, Vec3 from, Vec3 motion, LayerMask mask, QueryTriggers triggers) const;
  // The first collider a convex shape meets moving from `from` by `motion` (orientation kept);
  // without Bullet when the sweep passes well away from everything.
  bool Sweep(const QueryShape& shape, const btTransform& from, Vec3 motion, LayerMask mask, QueryTriggers triggers,
             RaycastHit& hit) const;
  // Whether a convex shape placed at `at` overlaps a collider on the mask's layers (without
  // Bullet when it is well away from everything).
  bool Overlaps(const QueryShape& shape, const btTransform& at, LayerMask mask, QueryTriggers triggers) const;

  // Whether a query whose shape stays inside the world box from `lo` to `hi` surely meets
  // nothing (RayShortcut::BoxMisses).
  bool Misses(const btVector3& lo, const btVector3& hi, LayerMask mask, QueryTriggers triggers) const;

  void SetShortcuts(bool on);
  // PhysicsWorld::ColliderBounds and PhysicsWorld::LastColliderChange.
  bool ColliderBounds(LayerMask mask, Vec3& lo, Vec3& hi) const;
  uint64_t LastColliderChange(LayerMask mask) const { return rays_.LastChange(mask.value); }

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

 private:
  void BuildShape(ColliderProxy& p);
  BodyProxy* FindBody(Collider& c) const;
  void AttachStandalone(ColliderProxy& p);
  void DetachStandalone(ColliderProxy& p);
  // A collider's own object at the collider's pose.
  void Place(ColliderProxy& p, btCollisionObject& o, Vec3 scale);
  void RefreshPrimary(BodyProxy& b);
  static bool NeedsWorld(const BodyProxy& b);
  void AddBodyToWorld(BodyProxy& b);
  void RemoveBodyFromWorld(BodyProxy& b);
  void ConfigureBody(BodyProxy& b);
  btTransform ColliderPose(const ColliderProxy& p, Vec3 scale) const;
  btTransform BodyPose(const BodyProxy& b) const;
  void FreshenUnsolvedManifolds();
  void RefreshLayers();
  // Makes the broadphase pairs the filter now lets meet between the collider's object and
  // every object whose box overlaps it (pairs already made stay as they are).
  void PairAgain(const ColliderProxy& p);
  void PairAllAgain();
  // Drops the broadphase pairs the filter now turns away.
  void DropPairsApart();
  void SyncBodies(float dt);
  void MoveOutside(BodyProxy& b, float dt);
  void StopOutside(BodyProxy& b);
  void SyncColliders();
  bool WriteBackBodies();  // true when a dynamic body was written back

  Engine& engine_;
  const LayerCollisionMatrix& layers_;
  Vec3 gravity_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<LayerDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  // The layer matrix the broadphase filter reads: the world's as of the start of the step.
  LayerCollisionMatrix pairedLayers_;
  std::unique_ptr<PairFilter> pairFilter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> world_;
  btEmptyShape noShape_;  // for a rigid body with no collider of its own
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  // Per collider, in the order of colliders_: the transform of one with a collision object of
  // its own (none otherwise) and that transform's world version at the last look. Most
  // colliders never move, and every step looks at every one: this list is all it reads.
  struct Watch {
    const Transform* transform = nullptr;
    uint64_t seenVersion = ~uint64_t{0};
  };
  std::vector<Watch> watch_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  int dynamicBodies_ = 0;  // in Bullet's world: the only bodies the step moves
  uint64_t bodyChanges_ = 0;  // bodies added or removed, which may change colliders' carriers
  ContactTracker tracker_;
  // Answers of recent ray casts; every change of a collider in Bullet's world goes through
  // Touched, so that no answer outlives what it saw.
  mutable RayCache rays_;
  mutable RayShortcut shortcut_;
  bool shortcuts_ = true;
  uint64_t seenLayerChanges_ = 0;
  std::vector<ColliderProxy*> relayered_;  // scratch: the colliders whose layer changed
  RayShortcut::Gather Gathering(const QueryFilter& filter) const { return {colliders_, filter, rays_.Stamp()}; }
  // Bullet's answer to a ray, from the ray cache while it holds.
  const RayCache::Answer& Ask(const RayCache::Query& query) const;
  // The colliders the shortcuts look at for a mask, gathered again once they went stale.
  const RayShortcut::List& ShortcutList(LayerMask mask, QueryTriggers triggers) const;
  void Touched(const ColliderProxy& p) { rays_.Touch(p.collider->gameObject().layer()); }
};

}  // namespace engine
