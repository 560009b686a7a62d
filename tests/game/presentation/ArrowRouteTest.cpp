// The arrow's way round a counter: on a deck with a long counter between the fisherman and
// his objective, a walk that follows the arrow's heading step by step goes round the counter
// and arrives, where the straight line runs into it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/WalkLimits.h"
#include "game/presentation/ObjectivePointerRoute.h"

namespace {

using engine::Vec3;

constexpr int kFloor = 11, kProps = 12;

struct ArrowRoute : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{.dataDirectory = {}, .seed = 5489u, .consoleLog = false}};
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine);
  QuendoLibrary::WalkLimits* limits = nullptr;

  ArrowRoute() {
    Box("deck", {0, -0.1f, 0}, {14, 0.2f, 20}, kFloor);
    Box("counter", {-1, 0.5f, 0}, {10, 1, 1}, kProps);
    engine::SceneObject& walker = engine.CreateObject("walker");
    auto* body = walker.AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.35f);
    body->SetHeight(1.8f);
    body->SetCenter({0, 0.9f, 0});
    limits = walker.AddComponent<QuendoLibrary::WalkLimits>();
    limits->body = engine::Ref<engine::CapsuleCollider>(body);
    limits->floorLayers = 1 << kFloor;
    limits->obstacleLayers = 1 << kProps;
    engine.RunFrame(engine.time().fixedDeltaTime());
  }
  void Box(const char* name, Vec3 at, Vec3 size, int layer) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  static bool InCounter(Vec3 p) { return std::fabs(p.x + 1) < 5.2f && std::fabs(p.z) < 0.7f; }
};

TEST_F(ArrowRoute, FollowingTheArrowGoesRoundTheCounter) {
  QuendoLibrary::ObjectivePointerRoute route;
  for (auto [from, goal] : {std::pair{Vec3(-1, 0, -5), Vec3(-1, 0, 5)}, {Vec3(-3, 0, 6), Vec3(-2, 0, -6)}}) {
    Vec3 feet = from;
    bool arrived = false;
    for (int step = 0; step < 600 && !arrived; ++step) {
      const Vec3 heading = route.Heading(limits, feet, goal);
      ASSERT_NEAR(std::hypot(heading.x, heading.z), 1.0f, 1e-4f);
      feet = feet + heading * 0.05f;
      ASSERT_FALSE(InCounter(feet)) << "walked into the counter at " << feet.x << ", " << feet.z;
      arrived = std::hypot(feet.x - goal.x, feet.z - goal.z) < 0.3f;
    }
    EXPECT_TRUE(arrived) << "from " << from.x << ", " << from.z;
  }
  // In the open the arrow points straight at the objective.
  const Vec3 heading = route.Heading(limits, Vec3(4, 0, -5), Vec3(4, 0, -2));
  EXPECT_NEAR(heading.z, 1.0f, 1e-5f);
}

}  // namespace
