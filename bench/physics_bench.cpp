// One physics step of the shipped level (the physics world's bookkeeping around Bullet, with
// the game's hooks and with listeners that do nothing, against the same colliders stepped
// in Bullet directly, in this binary), and the cost of rebuilding or refitting one mesh
// collider of about 3,000 vertices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/CollisionConfiguration.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/fish/Fish.h"
#include "game/player/Fisherman.h"
#include "game/player/WalkLimits.h"
#include "game/roe/Roe.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// A gently rolling square grid: (cells + 1)^2 vertices, 2 x cells^2 triangles.
std::shared_ptr<TriangleMesh> Hill(int cells, float size) {
  auto mesh = std::make_shared<TriangleMesh>();
  const int n = cells + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float x = -size / 2 + size * static_cast<float>(i) / static_cast<float>(cells);
      float z = -size / 2 + size * static_cast<float>(j) / static_cast<float>(cells);
      mesh->vertices.push_back({x, 0.1f * std::sin(3 * x) * std::cos(3 * z), z});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      auto v = static_cast<uint32_t>(j * n + i), row = static_cast<uint32_t>(n);
      mesh->indices.insert(mesh->indices.end(), {v, v + row, v + 1, v + 1, v + row, v + row + 1});
    }
  return mesh;
}

constexpr int kCells = 54;  // 55 x 55 = 3,025 vertices

// The shipped level's physics: every collider of "Level 1" (box colliders of the fish,
// stalls and plots, the fisherman's trigger volumes, roe triggers on kinematic bodies) with
// 40 landed roe around the fish, and the fisherman walking a circle through them.
struct ShippedLevel {
  Engine e{engine::EngineConfig::Quiet()};
  PhysicsWorld* world = nullptr;
  Rigidbody* walker = nullptr;
  Vec3 centre{};

  ShippedLevel() {
    InstallHeadlessRuntime(e);
    auto content = Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    e.scenes().LoadScene("Base");
    for (int i = 0; i < 30 && !e.FindObjectOfType<Fisherman>(); ++i) e.RunFrame(1.0f / 30.0f);
    world = PhysicsWorld::Of(e);
    Fisherman* fisherman = e.FindObjectOfType<Fisherman>();
    std::string error;
    auto* roe = dynamic_cast<ObjectTemplate*>(content->LoadAsset("ObjectTemplate", "Roe0", error));
    if (!world || !fisherman || !roe) return;
    walker = fisherman->GetComponent<Rigidbody>();
    walker->SetKinematic(true);
    std::vector<Fish*> fish = e.FindObjectsOfType<Fish>();
    for (int i = 0; i < 40; ++i) {
      SceneObject* r = e.Instantiate(*roe, fish[size_t(i) % fish.size()]->GetLaunchTarget(), Quat{});
      if (r) r->GetComponent<Roe>()->isCollectable = true;
    }
    centre = fish.front()->transform().position();
    e.RunFrame(1.0f / 30.0f);
  }
  Vec3 At(float angle) const { return centre + Vec3{3 * std::cos(angle), 0, 3 * std::sin(angle)}; }
};

// The walker goes round the circle, one physics step per iteration, after 200 warm-up steps.
void RunSteps(benchmark::State& state, ShippedLevel& level) {
  float angle = 0;
  auto step = [&] {
    angle += 0.03f;
    level.walker->MovePosition(level.At(angle));
    level.world->Step(0.02f);
  };
  for (int i = 0; i < 200; ++i) step();
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  state.counters["allocs_per_step"] = steps ? double(bench::AllocationCount() - before) / double(steps) : 0;
  state.counters["colliders"] = level.world->colliderCount();
}

void BM_PhysicsStepShippedLevel(benchmark::State& state) {
  ShippedLevel level;
  if (!level.walker) {
    state.SkipWithError("the level did not load");
    return;
  }
  RunSteps(state, level);
}
BENCHMARK(BM_PhysicsStepShippedLevel)->Unit(benchmark::kMicrosecond);

// What the walls add to each of the fisherman's physics steps: his walk limits checking one
// move and one turn on the shipped level (floor rays, sweeps and overlap tests), as
// Player.Move asks for them. Arg 0: he walks to and fro across open deck at full speed,
// turning round at either end; arg 1: he keeps pushing into the railing at an angle, so
// every move is cut short and slides along it. Second arg 0: every query goes to Bullet, which
// is what the query shortcuts (SetShortcuts) save.
void BM_WalkLimitsStep(benchmark::State& state) {
  ShippedLevel level;
  auto* limits = level.walker ? level.walker->GetComponent<QuendoLibrary::WalkLimits>() : nullptr;
  if (!limits) {
    state.SkipWithError("the level did not load");
    return;
  }
  const bool pressed = state.range(0) == 1;
  level.world->SetShortcuts(state.range(1) == 1);
  engine::Transform& body = level.walker->transform();
  body.SetPosition({pressed ? -3.4f : -2.0f, body.position().y, -5.0f});
  Vec3 heading = pressed ? Vec3(-0.8f, 0, 0.6f).Normalized() : Vec3(1, 0, 0);
  for (auto _ : state) {
    const Vec3 from = body.position();
    if (!pressed && std::fabs(from.x) > 2.5f) heading = Vec3(from.x > 0 ? -1.0f : 1.0f, 0, 0);
    const Vec3 end = limits->LimitMove(from, from + heading * 0.09f);
    const Quat q = body.rotation();
    body.SetRotation(limits->LimitTurn(end, q, Quat::Slerp(q, Quat::LookRotation(heading, Vec3::Up()), 0.2f)));
    body.SetPosition(end);
    if (pressed && end.z > 4.0f) body.SetPosition({end.x, end.y, -5.0f});
  }
}
BENCHMARK(BM_WalkLimitsStep)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMicrosecond);

// The level's colliders one by one, each as its own object (as the anchor below puts them
// in Bullet): its world pose, its shape scaled to the world, whether it is a trigger, which
// body carries it and whether it is that body's own shape (the first solid collider on the
// body's object), whether it is on the walker (and then where relative to him) and its layer.
struct FlatCollider {
  ColliderGeometry::Kind kind;
  Vec3 halfExtents;  // box
  float radius;      // sphere, capsule, cylinder
  float height;      // capsule (end to end), cylinder
  Vec3 position;
  Quat rotation;
  bool trigger, walking;
  const Rigidbody* body;  // none for a static collider
  bool bodyShape;
  Vec3 offset;  // from the walker
  int layer;
};

std::vector<FlatCollider> Flatten(ShippedLevel& level) {
  std::vector<FlatCollider> out;
  std::vector<const Rigidbody*> shaped;  // bodies whose own shape is taken
  for (Collider* c : level.e.ComponentsOfType<Collider>()) {
    if (!c->isRegistered()) continue;
    const ColliderGeometry g = c->Geometry();
    if (g.kind == ColliderGeometry::Kind::Mesh) continue;
    const Vec3 s = c->transform().lossyScale();
    FlatCollider f{};
    f.kind = g.kind;
    f.halfExtents = Vec3::Scale(g.size, s) * 0.5f;
    f.radius = g.kind == ColliderGeometry::Kind::Sphere ? g.radius * std::max({s.x, s.y, s.z}) : g.radius * s.x;
    f.height = g.height * s.y;
    f.rotation = c->transform().rotation();
    f.position = c->transform().position() + f.rotation * Vec3::Scale(g.center, s);
    f.trigger = c->isTrigger();
    f.body = c->attachedRigidbody();
    f.bodyShape = f.body && !f.trigger && &f.body->gameObject() == &c->gameObject() &&
                  std::find(shaped.begin(), shaped.end(), f.body) == shaped.end();
    if (f.bodyShape) shaped.push_back(f.body);
    f.walking = f.body == level.walker;
    f.offset = f.position - level.walker->transform().position();
    f.layer = c->gameObject().layer();
    out.push_back(f);
  }
  return out;
}

// Receives every trigger and contact event and does nothing with it.
class NoOpListener : public Component {
 public:
  void OnTriggerEnter(Collider&) override {}
  void OnTriggerStay(Collider&) override {}
  void OnTriggerExit(Collider&) override {}
  void OnContactBegin(const Collision&) override {}
  void OnContactStay(const Collision&) override {}
  void OnContactEnd(const Collision&) override {}
};

// The engine's own bookkeeping without the game: the shipped level as above, but on every
// object with a collider the components other than colliders and bodies are disabled and a
// listener that does nothing receives the events. The anchor runs no game code; the shipped
// case runs the game's hooks (the roller grinding a fish, the fisherman's triggers) inside
// the step, so this is the case to hold against the anchor.
void BM_PhysicsStepShippedLevel_NoOpListeners(benchmark::State& state) {
  ShippedLevel level;
  if (!level.walker) {
    state.SkipWithError("the level did not load");
    return;
  }
  std::vector<SceneObject*> objects;
  for (Collider* c : level.e.ComponentsOfType<Collider>())
    if (c->isRegistered()) objects.push_back(&c->gameObject());
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  for (SceneObject* o : objects) {
    for (const auto& c : o->components())
      if (!dynamic_cast<Collider*>(c.get()) && !dynamic_cast<Rigidbody*>(c.get())) c->SetEnabled(false);
    o->AddComponent<NoOpListener>();
  }
  RunSteps(state, level);
}
BENCHMARK(BM_PhysicsStepShippedLevel_NoOpListeners)->Unit(benchmark::kMicrosecond);

// The anchor's objects, by their user index: what its pair rules read.
struct AnchorObject {
  const Rigidbody* body;  // none for a static collider
  int layer;
};

// Pairs the engine never lets Bullet make: two static colliders, two parts of one body, and
// layers the level's layer matrix keeps apart. Like the engine, the anchor rejects them in
// its broadphase, so they never become pairs.
class AnchorPairFilter final : public btOverlapFilterCallback {
 public:
  AnchorPairFilter(const std::vector<AnchorObject>& objects, const LayerCollisionMatrix& layers)
      : objects_(objects), layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const AnchorObject& a = Of(p0);
    const AnchorObject& b = Of(p1);
    return (a.body || b.body) && a.body != b.body && layers_.Collides(a.layer, b.layer);
  }

 private:
  const AnchorObject& Of(const btBroadphaseProxy* p) const {
    return objects_[size_t(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex())];
  }
  const std::vector<AnchorObject>& objects_;
  const LayerCollisionMatrix& layers_;
};

// Boxes are placed by hand when an object moves, as the engine places its own: Bullet's pass
// over every active object's box (the landed roe are never asleep) is left out.
class AnchorWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {}
};

std::unique_ptr<btCollisionShape> AnchorShape(const FlatCollider& f) {
  auto toBullet = [](Vec3 v) { return btVector3(v.x, v.y, v.z); };
  switch (f.kind) {
    case ColliderGeometry::Kind::Sphere:
      return std::make_unique<btSphereShape>(f.radius);
    case ColliderGeometry::Kind::Capsule:
      return std::make_unique<btCapsuleShape>(f.radius, std::max(0.0f, f.height - 2 * f.radius));
    case ColliderGeometry::Kind::Cylinder:
      return std::make_unique<btCylinderShape>(btVector3(f.radius, f.height / 2, f.radius));
    default:
      return std::make_unique<btBoxShape>(toBullet(f.halfExtents));
  }
}

// The anchor: the same colliders put straight into a Bullet world, doing what the engine's
// step makes Bullet do: the same pairs (the rules above, in the broadphase) measured by the same algorithms (the
// engine's collision setup: Bullet's own, with its two shortcuts), the walker's own shape a kinematic
// body and his other colliders and the roe kinematic objects, static colliders asleep,
// triggers without contact response. Each step the walker's objects are moved by hand and
// get their boxes, the points of pairs the solver does not use are dropped (so a trigger
// sees only this step's overlap), one step runs, and the touching points are counted as
// the event bookkeeping reads them.
void BM_PhysicsStepShippedLevel_RawBulletAnchor(benchmark::State& state) {
  ShippedLevel level;
  if (!level.walker) {
    state.SkipWithError("the level did not load");
    return;
  }
  const std::vector<FlatCollider> flat = Flatten(level);
  std::vector<AnchorObject> info;
  for (const FlatCollider& f : flat) info.push_back({f.body, f.layer});
  CollisionConfiguration config;  // the engine's narrowphase algorithms (Bullet's, with its shortcuts)
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  broadphase.setVelocityPrediction(1);  // as the engine's broadphase keeps moving boxes
  AnchorPairFilter pairFilter(info, level.world->layerCollisions());
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  btSequentialImpulseConstraintSolver solver;
  AnchorWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setForceUpdateAllAabbs(false);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::pair<btCollisionObject*, Vec3>> walking;  // and their offsets from the walker
  auto toBullet = [](Vec3 v) { return btVector3(v.x, v.y, v.z); };
  for (const FlatCollider& f : flat) {
    std::unique_ptr<btCollisionShape> shape = AnchorShape(f);
    std::unique_ptr<btCollisionObject> o;
    if (f.bodyShape) o = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
    else o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setUserIndex(static_cast<int>(objects.size()));
    const Quat q = f.rotation;
    const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), toBullet(f.position));
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    int flags = f.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (f.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->forceActivationState(f.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (f.walking) walking.push_back({o.get(), f.offset});
    if (f.bodyShape) world.addRigidBody(static_cast<btRigidBody*>(o.get()), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(o));
  }
  float angle = 0;
  int64_t touching = 0;
  auto step = [&] {
    angle += 0.03f;
    const Vec3 at = level.At(angle);
    for (auto& [o, offset] : walking) {
      o->getWorldTransform().setOrigin(toBullet(at + offset));
      world.updateSingleAabb(o);
    }
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
      if (pm->getNumContacts() > 0 && !dispatcher.needsResponse(pm->getBody0(), pm->getBody1())) pm->clearManifold();
    }
    world.stepSimulation(0.02f, 0, 0.02f);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
      for (int k = 0; k < pm->getNumContacts(); ++k) touching += pm->getContactPoint(k).getDistance() < 0;
    }
  };
  for (int i = 0; i < 200; ++i) step();
  for (auto _ : state) step();
  benchmark::DoNotOptimize(touching);
  state.counters["colliders"] = static_cast<double>(objects.size());
  state.counters["pairs"] = broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
  state.counters["manifolds"] = dispatcher.getNumManifolds();
  for (auto& o : objects) {
    if (auto* body = btRigidBody::upcast(o.get())) world.removeRigidBody(body);
    else world.removeCollisionObject(o.get());
  }
}
BENCHMARK(BM_PhysicsStepShippedLevel_RawBulletAnchor)->Unit(benchmark::kMicrosecond);

struct OneMesh {
  Engine e{engine::EngineConfig::Quiet()};
  PhysicsWorld& world = PhysicsWorld::Install(e);
  MeshCollider* collider = e.CreateObject("fish").AddComponent<MeshCollider>();
};

// A new topology every time (alternating two grids): the full build.
void BM_MeshColliderRebuild(benchmark::State& state) {
  OneMesh s;
  std::shared_ptr<TriangleMesh> meshes[] = {Hill(kCells, 4), Hill(kCells - 1, 4)};
  int i = 0;
  for (auto _ : state) s.collider->SetMesh(meshes[i++ & 1]);
  state.counters["vertices"] = static_cast<double>(meshes[0]->vertices.size());
}
BENCHMARK(BM_MeshColliderRebuild)->Unit(benchmark::kMicrosecond);

// The same triangles with moved vertices, as a deforming fish assigns its mesh again:
// a dent of about `range(0)` vertices around the mesh's middle (all of them at 3025).
void BM_MeshColliderRefit(benchmark::State& state) {
  OneMesh s;
  std::shared_ptr<TriangleMesh> mesh = Hill(kCells, 4);
  s.collider->SetMesh(mesh);
  std::vector<size_t> dent;
  for (size_t i = 0; i < mesh->vertices.size(); ++i) dent.push_back(i);
  std::sort(dent.begin(), dent.end(), [&](size_t a, size_t b) {
    return mesh->vertices[a].SqrMagnitude() < mesh->vertices[b].SqrMagnitude();
  });
  dent.resize(std::min(dent.size(), static_cast<size_t>(state.range(0))));
  float t = 0;
  const uint64_t before = bench::AllocationCount();
  int64_t n = 0;
  for (auto _ : state) {
    t += 0.01f;
    for (size_t i : dent) mesh->vertices[i].y = 0.05f * std::sin(t + static_cast<float>(i));
    s.collider->SetMesh(mesh);
    ++n;
  }
  state.counters["allocs_per_refit"] = n ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(n) : 0;
}
BENCHMARK(BM_MeshColliderRefit)->Arg(1)->Arg(300)->Arg(3025)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
