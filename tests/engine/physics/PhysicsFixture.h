#pragma once
// A headless engine with a physics world, a grid mesh maker, a component that records the
// trigger and contact callbacks it receives, in order, and one that logs them to the bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMesh.h"

namespace physics_test {

using namespace engine;

struct Received {
  std::string kind;  // "TriggerEnter", "ContactStay", ...
  Collider* other;
  int64_t frame;
  Collision collision;
};

class Recorder : public Component {
 public:
  std::vector<Received> events;

  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.kind);
    return out;
  }
  void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o, {}); }
  void OnTriggerStay(Collider& o) override { Add("TriggerStay", o, {}); }
  void OnTriggerExit(Collider& o) override { Add("TriggerExit", o, {}); }
  void OnContactBegin(const Collision& c) override { Add("ContactBegin", *c.collider, c); }
  void OnContactStay(const Collision& c) override { Add("ContactStay", *c.collider, c); }
  void OnContactEnd(const Collision& c) override { Add("ContactEnd", *c.collider, c); }

 private:
  void Add(const char* kind, Collider& o, const Collision& c) {
    events.push_back({kind, &o, engine().time().frameCount(), c});
  }
};

// Moves its rigid body by `velocity` every physics step with MovePosition.
class Mover : public Component {
 public:
  Vec3 velocity{};
  void OnPhysicsStep() override {
    if (auto* rb = GetComponent<Rigidbody>())
      rb->MovePosition(transform().position() + velocity * engine().time().deltaTime());
  }
};

inline std::string Bits(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
  return text;
}
inline std::string Bits(Vec3 v) { return Bits(v.x) + " " + Bits(v.y) + " " + Bits(v.z); }

// Logs every event it receives with everything it carries, to the bit, to a log shared by
// several objects (to compare two runs of a scene line by line).
class Logger : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& o) override { Line("TriggerEnter", o, nullptr); }
  void OnTriggerStay(Collider& o) override { Line("TriggerStay", o, nullptr); }
  void OnTriggerExit(Collider& o) override { Line("TriggerExit", o, nullptr); }
  void OnContactBegin(const Collision& c) override { Line("ContactBegin", *c.collider, &c); }
  void OnContactStay(const Collision& c) override { Line("ContactStay", *c.collider, &c); }
  void OnContactEnd(const Collision& c) override { Line("ContactEnd", *c.collider, &c); }

 private:
  void Line(const char* kind, Collider& other, const Collision* c) {
    std::string line = std::to_string(engine().time().frameCount()) + " " + gameObject().GetName() + " " + kind +
                       " " + other.gameObject().GetName();
    if (c) {
      line += " v " + Bits(c->relativeVelocity);
      for (int i = 0; i < c->contactCount; ++i) {
        const auto& p = c->points[static_cast<size_t>(i)];
        line += " | " + Bits(p.point) + " n " + Bits(p.normal) + " d " + Bits(p.separation);
      }
    }
    log->push_back(line);
  }
};

struct PhysicsFixture : ::testing::Test {
  Engine engine{EngineConfig{.dataDirectory = {}, .seed = 5489u, .consoleLog = false}};
  PhysicsWorld& world = PhysicsWorld::Install(engine);

  // One frame of exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.RunFrame(engine.time().fixedDeltaTime());
  }
  SceneObject& Make(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    SceneObject& o = engine.CreateObject(name, nullptr, parent);
    o.transform().SetPosition(position);
    return o;
  }
  // A box collider of `size` on its own object at `at`, on `layer`.
  BoxCollider& Box(const char* name, Vec3 at, Vec3 size, int layer = 0) {
    SceneObject& o = Make(name, at);
    o.SetLayer(layer);
    auto* box = o.AddComponent<BoxCollider>();
    box->SetSize(size);
    return *box;
  }
  Rigidbody& Body(SceneObject& o, bool kinematic) {
    auto* rb = o.AddComponent<Rigidbody>();
    rb->SetKinematic(kinematic);
    rb->SetUseGravity(false);
    return *rb;
  }
};

// A scene built outside a test's own fixture (to play it twice and compare the runs), whose
// listening objects log to `log`.
struct LoggedScene : PhysicsFixture {
  void TestBody() override {}
  std::vector<std::string> log;

  Logger& Listen(SceneObject& o) {
    auto* l = o.AddComponent<Logger>();
    l->log = &log;
    return *l;
  }
};

// A flat square grid of `cells` x `cells` quads, `size` wide, centred on the origin at
// height `height`, in the x-z plane.
inline std::shared_ptr<TriangleMesh> MakeGrid(int cells, float size, float height = 0) {
  auto mesh = std::make_shared<TriangleMesh>();
  const int n = cells + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      mesh->vertices.push_back({-size / 2 + size * static_cast<float>(i) / static_cast<float>(cells), height,
                                -size / 2 + size * static_cast<float>(j) / static_cast<float>(cells)});
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      auto v = static_cast<uint32_t>(j * n + i);
      auto row = static_cast<uint32_t>(n);
      mesh->indices.insert(mesh->indices.end(), {v, v + row, v + 1, v + 1, v + row, v + row + 1});
    }
  return mesh;
}

}  // namespace physics_test
