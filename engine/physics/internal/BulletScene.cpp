#include "engine/physics/internal/BulletScene.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletAllocator.h"
#include "engine/physics/internal/BulletFilters.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CollisionConfiguration.h"
#include "engine/physics/internal/DynamicsWorld.h"

namespace engine {
namespace {

// Bullet keeps a moving object's box in its tree with 5 cm to spare and, once the object
// leaves that, takes it out, puts it back and pairs it against both of the tree's sets. The
// walking fisherman's objects leave it at nearly every step. Stretched ahead of the move by
// half the box's size, the tree's box holds them for several steps. The extra pairs are
// only candidates: what touches is measured from the shapes as before.
constexpr btScalar kBroadphasePrediction = 1;

std::unique_ptr<btDbvtBroadphase> MakeBroadphase() {
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  broadphase->setVelocityPrediction(kBroadphasePrediction);
  return broadphase;
}

}  // namespace

BulletScene::BulletScene(Engine& engine, const LayerCollisionMatrix& layers, Vec3 gravity, float contactOffset)
    : engine_(engine),
      layers_(layers),
      gravity_(gravity),
      config_(std::make_unique<CollisionConfiguration>()),
      dispatcher_(std::make_unique<LayerDispatcher>(config_.get(), layers)),
      broadphase_(MakeBroadphase()),
      pairFilter_(std::make_unique<PairFilter>(pairedLayers_)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      tracker_(engine, layers, contactOffset) {
  // Bullet's blocks come from the engine's free lists, installed before main(); naming it
  // here links it into every program that makes a world.
  static_cast<void>(bullet_heap::Installed());
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Static colliders sleep; only awake dynamic bodies get their bounds in Bullet's pass
  // (DynamicsWorld), the rest when they move (SyncBodies, SyncColliders).
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBullet(gravity));
}

BulletScene::~BulletScene() {
  // The world goes before the components: they stay, detached, and do nothing.
  for (auto& p : colliders_) {
    DetachStandalone(*p);
    p->collider->proxy_ = nullptr;
    p->collider->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    RemoveBodyFromWorld(*b);
    b->rigidbody->proxy_ = nullptr;
    b->rigidbody->world_ = nullptr;
  }
}

// --- colliders ------------------------------------------------------------------------------

void BulletScene::BuildShape(ColliderProxy& p) {
  std::string problem;
  p.shape.Build(p.collider->Geometry(), p.collider->transform().lossyScale(), problem);
  if (!problem.empty())
    engine::LogOf(engine_).Warning(std::string(p.collider->TypeName()) + " on \"" + p.collider->gameObject().GetName() +
                              "\" collides with nothing: " + problem,
                          p.collider);
}

BodyProxy* BulletScene::FindBody(Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->proxy_) return rb->proxy_;
  return nullptr;
}

void BulletScene::AttachStandalone(ColliderProxy& p) {
  if (p.object || p.primary) return;
  watch_[p.slot] = {p.transform, ~uint64_t{0}};
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p.shape.get());
  o->setUserPointer(&p);
  int flags = o->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (p.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  Place(p, *o, p.shape.scale());
  // Carried colliders never sleep; static ones sleep and are updated when they move.
  o->forceActivationState(p.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world_->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  p.object = std::move(o);
  p.carriedSolid = p.body && !p.collider->isTrigger();
  if (p.carriedSolid) ++p.body->carriedSolids;
  Touched(p);
}

void BulletScene::Place(ColliderProxy& p, btCollisionObject& o, Vec3 scale) {
  const btTransform pose = ColliderPose(p, scale);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  p.position = FromBullet(pose.getOrigin());
  p.rotation = FromBullet(pose.getRotation());
}

void BulletScene::DetachStandalone(ColliderProxy& p) {
  if (!p.object) return;
  Touched(p);
  watch_[p.slot].transform = nullptr;
  world_->removeCollisionObject(p.object.get());
  p.object.reset();
  if (p.carriedSolid) --p.body->carriedSolids;
  p.carriedSolid = false;
}

void BulletScene::AddCollider(Collider& c) {
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& p = *owned;
  p.collider = &c;
  p.transform = &c.transform();
  p.id = c.InstanceId();
  p.layer = c.gameObject().layer();
  p.trigger = c.isTrigger();
  c.proxy_ = &p;
  p.slot = colliders_.size();
  colliders_.push_back(std::move(owned));
  watch_.emplace_back();
  BuildShape(p);
  p.body = FindBody(c);
  AttachStandalone(p);
  if (p.body) RefreshPrimary(*p.body);
}

void BulletScene::RemoveCollider(Collider& c, bool announce) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  tracker_.EndPairsOf(*p, announce);
  BodyProxy* body = p->body;
  if (p->primary) {
    RemoveBodyFromWorld(*body);
    body->primary = nullptr;
  }
  DetachStandalone(*p);
  c.proxy_ = nullptr;
  const size_t slot = p->slot;
  colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(slot));
  watch_.erase(watch_.begin() + static_cast<std::ptrdiff_t>(slot));
  for (size_t i = slot; i < colliders_.size(); ++i) colliders_[i]->slot = i;
  if (body) RefreshPrimary(*body);
  tracker_.Deliver();
}

void BulletScene::RebuildCollider(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  p->trigger = c.isTrigger();
  watch_[p->slot].seenVersion = ~uint64_t{0};  // the pose is checked again at the next step
  if (p->primary) p->body->seenVersion = ~uint64_t{0};
  const Vec3 scale = c.transform().lossyScale();
  // A refit keeps the collision object; it cannot change the trigger flag. A body's own
  // sphere is built again, for its mass properties.
  const ColliderGeometry geometry = c.Geometry();
  const bool triggerKept = p->primary ? !c.isTrigger()
                                      : p->object && c.isTrigger() == !p->object->hasContactResponse();
  const bool refits = triggerKept && !(p->primary && geometry.kind == ColliderGeometry::Kind::Sphere);
  if (refits && p->shape.Refit(geometry, scale)) {
    Touched(*p);
    // Placed at once, as a collider built again is (its centre may have moved with the scale).
    if (p->object) Place(*p, *p->object, scale);
    world_->updateSingleAabb(p->bulletObject());
    return;
  }
  if (p->primary) {
    RemoveBodyFromWorld(*p->body);
    BuildShape(*p);
    AddBodyToWorld(*p->body);
  } else {
    DetachStandalone(*p);
    BuildShape(*p);
    AttachStandalone(*p);
  }
  if (p->body) RefreshPrimary(*p->body);
}

// --- bodies ---------------------------------------------------------------------------------

void BulletScene::RefreshPrimary(BodyProxy& b) {
  // The body's shape is the first registered non-trigger collider on its own object.
  ColliderProxy* want = nullptr;
  for (Collider* c : b.rigidbody->gameObject().GetComponents<Collider>())
    if (c->proxy_ && c->proxy_->body == &b && !c->isTrigger()) {
      want = c->proxy_;
      break;
    }
  if (want == b.primary && b.body && b.body->isInWorld() == NeedsWorld(b)) return;
  RemoveBodyFromWorld(b);
  if (b.primary && b.primary != want) {
    b.primary->primary = false;
    AttachStandalone(*b.primary);
  }
  if (want && want != b.primary) {
    DetachStandalone(*want);
    want->primary = true;
  }
  b.primary = want;
  AddBodyToWorld(b);
}

void BulletScene::AddBody(Rigidbody& rb) {
  ++bodyChanges_;
  auto owned = std::make_unique<BodyProxy>();
  owned->rigidbody = &rb;
  owned->transform = &rb.transform();
  owned->pending = rb.pendingPosition_ || rb.pendingRotation_;
  rb.proxy_ = owned.get();
  bodies_.push_back(std::move(owned));
  AddBodyToWorld(*bodies_.back());
  // A collider's body is the nearest one up its hierarchy, so only colliders at or below
  // the new body can change theirs; of the bodies, only the new one and those that lose a
  // collider need their shape looked at again. (Everything else stays: a level full of
  // roe does not make each new roe cost more.)
  std::vector<Collider*> below;
  rb.gameObject().GetComponentsInChildren<Collider>(below, true);
  std::vector<BodyProxy*> touched{rb.proxy_};
  for (Collider* c : below) {
    ColliderProxy* p = c->proxy_;
    if (!p) continue;
    BodyProxy* now = FindBody(*c);
    if (now == p->body) continue;
    if (p->primary) {
      RemoveBodyFromWorld(*p->body);
      p->body->primary = nullptr;
      p->primary = false;
    }
    if (p->body) touched.push_back(p->body);
    DetachStandalone(*p);
    p->body = now;
    AttachStandalone(*p);
  }
  for (BodyProxy* b : touched) RefreshPrimary(*b);
}

void BulletScene::RemoveBody(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  ++bodyChanges_;
  RemoveBodyFromWorld(*b);
  if (b->primary) b->primary->primary = false;
  b->primary = nullptr;
  rb.proxy_ = nullptr;
  // Its colliders move to the next body up the hierarchy or become static.
  std::vector<ColliderProxy*> moved;
  for (auto& p : colliders_)
    if (p->body == b) {
      DetachStandalone(*p);
      p->body = nullptr;
      moved.push_back(p.get());
    }
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](auto& o) { return o.get() == b; }));
  std::vector<BodyProxy*> touched;
  for (ColliderProxy* p : moved) {
    p->body = FindBody(*p->collider);
    AttachStandalone(*p);
    if (p->body) touched.push_back(p->body);
  }
  for (BodyProxy* t : touched) RefreshPrimary(*t);
}

void BulletScene::RebuildBody(Rigidbody& rb) {
  if (!rb.proxy_) return;
  RemoveBodyFromWorld(*rb.proxy_);
  AddBodyToWorld(*rb.proxy_);
}

void BulletScene::RemoveBodyFromWorld(BodyProxy& b) {
  if (!b.body || !b.body->isInWorld()) return;
  if (b.primary) Touched(*b.primary);
  if (!b.kinematic) {
    // Kept while the body is out of the world, so a rebuild does not stop it.
    b.rigidbody->velocity_ = FromBullet(b.body->getLinearVelocity());
    b.rigidbody->angularVelocity_ = FromBullet(b.body->getAngularVelocity());
  }
  world_->removeRigidBody(b.body.get());
  if (!b.kinematic) --dynamicBodies_;
}

bool BulletScene::NeedsWorld(const BodyProxy& b) {
  // A kinematic body with no shape of its own and only triggers to carry (a roe) has nothing
  // for Bullet to do: it meets nothing itself, its colliders are placed on their own, and
  // trigger events carry no velocity. It stays out of the world and costs nothing per step.
  return !b.kinematic || b.primary || b.carriedSolids > 0;
}

void BulletScene::AddBodyToWorld(BodyProxy& b) {
  ConfigureBody(b);
  if (!NeedsWorld(b)) return;
  world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!b.kinematic) ++dynamicBodies_;
  if (b.primary) Touched(*b.primary);
  // Bodies never sleep: a sleeping body would ignore moves of its transform.
  b.body->forceActivationState(DISABLE_DEACTIVATION);
  const bool gravity = b.rigidbody->useGravity_ && !b.kinematic;
  b.body->setGravity(gravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

void BulletScene::SetShortcuts(bool on) {
  shortcuts_ = on;
  world_->SetSkipIdleIslands(on);
  pairFilter_->SetSeparatesLayers(on);
  if (!on) PairAllAgain();
}

void BulletScene::SetGravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(ToBullet(g));
}

}  // namespace engine
