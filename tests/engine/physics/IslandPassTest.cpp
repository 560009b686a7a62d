// The step leaves out Bullet's island pass and solver while no dynamic body is in the world.
// A scene that goes from kinematic bodies only to dynamic bodies falling, being pushed and
// taken away again must give the same events, contacts, poses and velocities as with Bullet's
// pass run at every step (shortcuts off).
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

struct Scene : LoggedScene {
  Rigidbody& Crate(const char* name, Vec3 at) {
    SceneObject& o = Make(name, at);
    Rigidbody& rb = Body(o, false);
    rb.SetUseGravity(true);
    o.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Listen(o);
    return rb;
  }
  void Poses(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
      std::string line = o->GetName() + " at " + Bits(o->transform().position());
      if (auto* rb = o->GetComponent<Rigidbody>()) line += " v " + Bits(rb->velocity());
      log.push_back(line);
    }
  }

  // A walker (kinematic capsule carrying a trigger ball and a solid box) crosses a floor, a
  // trigger zone, a mesh and a wall; crates come, fall, are pushed and go.
  std::vector<std::string> Play(bool shortcuts) {
    world.SetShortcuts(shortcuts);
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider& zone = Box("zone", {2, 0.5f, 0}, {1, 1, 1});
    zone.SetTrigger(true);
    Listen(zone.gameObject());
    Listen(Box("wall", {6, 0.5f, 0.2f}, {0.4f, 1, 3}).gameObject());
    SceneObject& fish = Make("fish", {4, 0.05f, 0});
    fish.AddComponent<MeshCollider>()->SetMesh(MakeGrid(4, 1.5f));
    Listen(fish);
    SceneObject& walker = Make("walker", {-2, 0.55f, 0});
    Body(walker, true);
    auto* body = walker.AddComponent<CapsuleCollider>();
    body->SetRadius(0.3f);
    body->SetHeight(1.2f);
    walker.AddComponent<Mover>()->velocity = {2.5f, 0, 0};
    Listen(walker);
    SceneObject& reach = Make("reach", {-2, 0.55f, 0}, &walker.transform());
    auto* ball = reach.AddComponent<SphereCollider>();
    ball->SetRadius(0.6f);
    ball->SetTrigger(true);
    Listen(reach);
    SceneObject& roller = Make("roller", {-1.4f, 0.2f, 0}, &walker.transform());
    roller.AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.8f});
    Listen(roller);
    std::vector<SceneObject*> watched{&walker, &reach, &roller};

    Step(40);  // kinematic bodies only
    Rigidbody& first = Crate("crate 1", {3, 1.5f, 0});
    Rigidbody& second = Crate("crate 2", {5.2f, 0.6f, 0.1f});  // in the walker's way
    watched.push_back(&first.gameObject());
    watched.push_back(&second.gameObject());
    Step(60);
    Poses(watched);
    engine.DestroyImmediate(&first);  // a crate turns static, then the other goes too
    watched.erase(watched.begin() + 3);
    Step(20);
    engine.DestroyImmediate(&second);
    watched.pop_back();
    Step(40);  // kinematic bodies only again
    Poses(watched);
    return log;
  }
};

TEST(IslandPass, LeftOutWithoutDynamicBodiesTheStepAgreesWithBulletsFullStep) {
  const std::vector<std::string> fast = Scene().Play(true);
  const std::vector<std::string> full = Scene().Play(false);
  // The scene shows every kind of event, crates included, while each kind of body is there.
  for (const char* seen : {"walker ContactBegin floor", "reach TriggerEnter zone", "roller ContactBegin fish",
                           "crate 1 ContactBegin floor", "crate 2 ContactBegin walker"}) {
    bool found = false;
    for (const std::string& line : full) found = found || line.find(seen) != std::string::npos;
    EXPECT_TRUE(found) << seen;
  }
  ASSERT_EQ(fast.size(), full.size());
  for (size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], full[i]) << "line " << i;
}

}  // namespace
}  // namespace physics_test
