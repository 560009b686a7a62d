// The per-step half of BulletScene: body setup, poses in and out, and the step.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletFilters.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletScene.h"
#include "engine/physics/internal/DynamicsWorld.h"

namespace engine {
namespace {

constexpr float kMinimumMass = 1e-7f;

btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}

// The collision object sits at the collider's centre; the transform at the object's origin.
Vec3 CenterOffset(Vec3 center, Quat rotation, Vec3 scale) { return rotation * Vec3::Scale(center, scale); }

}  // namespace

btTransform BulletScene::ColliderPose(const ColliderProxy& p, Vec3 scale) const {
  const Transform& t = p.collider->transform();
  Quat r = t.rotation();
  return ToBullet(t.position() + CenterOffset(p.shape.center(), r, scale), r);
}

btTransform BulletScene::BodyPose(const BodyProxy& b) const {
  const Transform& t = b.rigidbody->transform();
  if (b.primary) return ColliderPose(*b.primary, b.primary->shape.scale());
  return ToBullet(t.position(), t.rotation());
}

void BulletScene::ConfigureBody(BodyProxy& b) {
  Rigidbody& rb = *b.rigidbody;
  btCollisionShape* shape = b.primary ? b.primary->shape.get() : &noShape_;
  const bool concave = b.primary && !b.primary->shape.isEmpty() && !b.primary->shape.isConvex();
  if (concave && !rb.isKinematic_ && !b.warnedConcave) {
    engine_.log().Warning("Rigidbody on \"" + rb.gameObject().GetName() +
                              "\" has a mesh collider as its shape; it is simulated as kinematic",
                          &rb);
    b.warnedConcave = true;
  }
  b.kinematic = rb.isKinematic_ || concave;
  const float mass = b.kinematic ? 0.0f : std::max(rb.mass_, kMinimumMass);
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    if (shape->isConvex()) shape->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(mass, mass, mass) * 0.1f;  // no shape: a small solid ball
  }
  if (!b.body) b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
  b.body->setCollisionShape(shape);
  b.body->setMassProps(mass, inertia);
  b.body->updateInertiaTensor();
  int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  const bool gravity = rb.useGravity_ && !b.kinematic;
  b.body->setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  b.body->setUserPointer(b.primary);
  const RigidbodyConstraints c = rb.constraints_;
  using RC = RigidbodyConstraints;
  b.body->setLinearFactor(AxisFactors(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
  b.body->setAngularFactor(AxisFactors(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
  b.body->setDamping(std::clamp(rb.drag_, 0.0f, 1.0f), std::clamp(rb.angularDrag_, 0.0f, 1.0f));
  const btTransform pose = BodyPose(b);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  const btVector3 v = b.kinematic ? btVector3(0, 0, 0) : ToBullet(rb.velocity_);
  const btVector3 w = b.kinematic ? btVector3(0, 0, 0) : ToBullet(rb.angularVelocity_);
  b.body->setLinearVelocity(v);
  b.body->setAngularVelocity(w);
  b.body->setInterpolationLinearVelocity(v);
  b.body->setInterpolationAngularVelocity(w);
  b.body->clearForces();
  b.writtenPosition = rb.transform().position();
  b.writtenRotation = rb.transform().rotation();
  b.hasWritten = true;
  b.seenVersion = rb.transform().worldVersion();
}

void BulletScene::SyncBodies(float dt) {
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    Transform& t = *b.transform;
    if (b.pending) {
      Rigidbody& moved = *b.rigidbody;
      if (moved.pendingPosition_) t.SetPosition(*moved.pendingPosition_);
      if (moved.pendingRotation_) t.SetRotation(*moved.pendingRotation_);
      moved.pendingPosition_.reset();
      moved.pendingRotation_.reset();
      b.pending = false;
    }
    // A transform that did not move, turn or scale since the last look leaves the body as it is.
    if (t.worldVersion() == b.seenVersion) {
      if (b.movedOutside) StopOutside(b);
      continue;
    }
    if (b.primary && !(t.lossyScale() == b.primary->shape.scale())) RebuildCollider(*b.primary->collider);
    b.seenVersion = t.worldVersion();
    if (!b.body->isInWorld()) {
      if (b.kinematic) MoveOutside(b, dt);
      continue;
    }
    if (b.kinematic) {
      // Bullet derives the kinematic velocity from the change of this pose.
      if (b.primary) Touched(*b.primary);
      b.body->setWorldTransform(BodyPose(b));
      world_->updateSingleAabb(b.body.get());
    } else if (!(t.position() == b.writtenPosition) || !(t.rotation() == b.writtenRotation)) {
      // Moved by game code or MovePosition: placed there, keeping its velocity.
      if (b.primary) Touched(*b.primary);
      const btTransform pose = BodyPose(b);
      b.body->setWorldTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
    }
  }
}

// A kinematic body kept out of Bullet's world (NeedsWorld) gets the velocity of its last
// move as Bullet would give it: the change of pose over the step, and none once it stands.
void BulletScene::MoveOutside(BodyProxy& b, float dt) {
  const btTransform pose = BodyPose(b);
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(b.body->getWorldTransform(), pose, dt, linear, angular);
  b.body->setLinearVelocity(linear);
  b.body->setAngularVelocity(angular);
  b.body->setWorldTransform(pose);
  b.movedOutside = true;
}

void BulletScene::StopOutside(BodyProxy& b) {
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.movedOutside = false;
}

void BulletScene::SyncColliders() {
  for (size_t i = 0; i < watch_.size(); ++i) {
    // Most colliders in a level never move: a version check instead of a pose each step.
    const Transform* t = watch_[i].transform;
    if (!t) continue;
    const uint64_t version = t->worldVersion();
    if (version == watch_[i].seenVersion) continue;
    ColliderProxy& p = *colliders_[i];
    const Vec3 scale = t->lossyScale();
    if (!(scale == p.shape.scale())) {
      RebuildCollider(*p.collider);  // looked at again next step
      continue;
    }
    watch_[i].seenVersion = version;
    const btTransform pose = ColliderPose(p, scale);
    const Vec3 pos = FromBullet(pose.getOrigin());
    const Quat rot = FromBullet(pose.getRotation());
    if (pos == p.position && rot == p.rotation) continue;
    p.position = pos;
    p.rotation = rot;
    Touched(p);
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(p.object.get());
  }
}

bool BulletScene::WriteBackBodies() {
  bool wrote = false;
  for (auto& owned : bodies_) {
    BodyProxy& b = *owned;
    if (b.kinematic || !b.body->isInWorld()) continue;
    wrote = true;
    if (b.primary) Touched(*b.primary);
    Transform& t = b.rigidbody->transform();
    const btTransform& pose = b.body->getWorldTransform();
    const Quat rot = FromBullet(pose.getRotation());
    const Vec3 offset = b.primary ? CenterOffset(b.primary->shape.center(), rot, b.primary->shape.scale()) : Vec3{};
    t.SetPosition(FromBullet(pose.getOrigin()) - offset);
    t.SetRotation(rot);
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.seenVersion = t.worldVersion();
  }
  return wrote;
}

void BulletScene::FreshenUnsolvedManifolds() {
  // Bullet keeps manifold points from earlier steps and only re-measures them along their
  // old normal; a shape passing through a trigger keeps "penetrating" points long after it
  // has come out. Pairs the solver never uses (triggers, kinematic against static) start
  // every step with no points, so only this step's overlap counts.
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() > 0 && !dispatcher_->needsResponse(m->getBody0(), m->getBody1())) m->clearManifold();
  }
}

// The pair rules read each collider's layer and the layer matrix as they stood at the start
// of the step: refreshed here whenever an object's layer or the matrix changed. The
// broadphase keeps no pair of layers that are apart: such pairs are dropped here, and those
// that meet now are paired.
void BulletScene::RefreshLayers() {
  const bool matrixChanged = layers_.rows() != pairedLayers_.rows();
  if (matrixChanged) pairedLayers_.SetRows(layers_.rows());
  relayered_.clear();
  if (engine_.layerChanges() != seenLayerChanges_) {
    seenLayerChanges_ = engine_.layerChanges();
    for (auto& p : colliders_) {
      const int layer = p->collider->gameObject().layer();
      if (layer == p->layer) continue;
      rays_.Touch(p->layer);  // what queries on either layer can meet changed
      rays_.Touch(layer);
      p->layer = layer;
      relayered_.push_back(p.get());
    }
  }
  if (!matrixChanged && relayered_.empty()) return;
  DropPairsApart();
  if (matrixChanged) PairAllAgain();
  else
    for (const ColliderProxy* p : relayered_) PairAgain(*p);
}

namespace {

// Picks the pairs the broadphase filter now turns away.
class PairsApart final : public btOverlapCallback {
 public:
  explicit PairsApart(const btOverlapFilterCallback& filter) : filter_(filter) {}
  bool processOverlap(btBroadphasePair& pair) override {
    return !filter_.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
  }

 private:
  const btOverlapFilterCallback& filter_;
};

// Adds the pairs of one broadphase proxy with every leaf whose box overlaps its own, through
// the pair cache (which asks the filter and keeps a pair already made).
class PairFinder final : public btDbvt::ICollide {
 public:
  PairFinder(btDbvtProxy& self, btOverlappingPairCache& pairs) : self_(self), pairs_(pairs) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other != &self_) pairs_.addOverlappingPair(&self_, other);
  }

 private:
  btDbvtProxy& self_;
  btOverlappingPairCache& pairs_;
};

}  // namespace

void BulletScene::PairAgain(const ColliderProxy& p) {
  btCollisionObject* o = p.bulletObject();
  auto* self = o ? static_cast<btDbvtProxy*>(o->getBroadphaseHandle()) : nullptr;
  if (!self || !self->leaf) return;
  PairFinder finder(*self, *broadphase_->getOverlappingPairCache());
  for (const btDbvt& set : broadphase_->m_sets) set.collideTV(set.m_root, self->leaf->volume, finder);
}

void BulletScene::DropPairsApart() {
  PairsApart apart(*pairFilter_);
  broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&apart, dispatcher_.get());
}

void BulletScene::PairAllAgain() {
  for (const auto& p : colliders_) PairAgain(*p);
}

void BulletScene::Step(float dt) {
  RefreshLayers();
  SyncBodies(dt);
  SyncColliders();
  FreshenUnsolvedManifolds();
  dispatcher_->SetHearingStamp(engine_.componentChanges() + bodyChanges_);
  world_->stepSimulation(dt, 0, dt);
  // Colliders carried by bodies the step moved follow them, and those bodies get their
  // boxes, so ray casts see them where they are. Nothing else moved during the step.
  if (dynamicBodies_ > 0 && WriteBackBodies()) {
    SyncColliders();
    world_->updateAabbs();
  }
  tracker_.Update(*dispatcher_);
  tracker_.Deliver();
}

}  // namespace engine
