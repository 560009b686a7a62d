#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A 4 x 4 static grid mesh at y = 0 and a kinematic upright capsule (radius 0.3, height
// 1.2) whose bottom sits 0.05 below the surface.
struct PressFixture : PhysicsFixture {
  SceneObject& fish = Make("fish", {0, 0, 0});
  MeshCollider* mesh = fish.AddComponent<MeshCollider>();
  Recorder* atFish = fish.AddComponent<Recorder>();
  static constexpr float kPressedY = 0.6f - 0.05f;

  PressFixture() { mesh->SetMesh(MakeGrid(8, 4)); }

  // The pressing capsule on `holder`, which is either the body's object or a child of it.
  CapsuleCollider* AddCapsule(SceneObject& holder) {
    auto* c = holder.AddComponent<CapsuleCollider>();
    c->SetRadius(0.3f);
    c->SetHeight(1.2f);
    return c;
  }
};

TEST_F(PressFixture, KinematicCapsuleStaysEveryStepWithPointsOnTheMeshAndNormalsOutOfIt) {
  SceneObject& roller = Make("roller", {0.2f, kPressedY, 0.1f});
  Rigidbody& rb = Body(roller, true);
  CapsuleCollider* capsule = AddCapsule(roller);
  auto* atRoller = roller.AddComponent<Recorder>();

  Step(6);
  ASSERT_EQ(atRoller->Count("ContactBegin"), 1);
  EXPECT_EQ(atRoller->Count("ContactStay"), 6);
  for (const Received& e : atRoller->events) {
    ASSERT_GT(e.collision.contactCount, 0);
    EXPECT_EQ(e.collision.collider.Get(), mesh);
    EXPECT_EQ(e.collision.gameObject.Get(), &fish);
    EXPECT_EQ(e.collision.rigidbody.Get(), nullptr);
    for (const ContactPoint& p : e.collision.contacts()) {
      EXPECT_NEAR(p.point.y, 0.0f, 1e-3f);
      EXPECT_GT(p.normal.y, 0.99f);
      EXPECT_LT(p.separation, 0.0f);
    }
  }
  // The fish sees the same contact from its side: points on the capsule, normals out of it.
  ASSERT_EQ(atFish->Count("ContactStay"), 6);
  const Collision& seenByFish = atFish->events.back().collision;
  EXPECT_EQ(seenByFish.collider.Get(), capsule);
  EXPECT_EQ(seenByFish.rigidbody.Get(), &rb);
  EXPECT_NEAR(seenByFish.GetContact(0).point.y, -0.05f, 1e-3f);
  EXPECT_LT(seenByFish.GetContact(0).normal.y, -0.99f);

  rb.MovePosition({0.2f, 2, 0.1f});
  Step(3);
  EXPECT_EQ(atRoller->Count("ContactEnd"), 1);
  EXPECT_EQ(atRoller->Count("ContactStay"), 6);
  EXPECT_EQ(atRoller->events.back().kind, "ContactEnd");
  EXPECT_EQ(atFish->Count("ContactEnd"), 1);
}

TEST_F(PressFixture, CarriedColliderReportsToItsOwnObjectAndToTheBodysObject) {
  SceneObject& fisherman = Make("fisherman", {0, kPressedY, 0});
  Rigidbody& rb = Body(fisherman, true);
  auto* atFisherman = fisherman.AddComponent<Recorder>();
  SceneObject& roller = Make("roller", {0, kPressedY, 0}, &fisherman.transform());
  CapsuleCollider* capsule = AddCapsule(roller);
  auto* atRoller = roller.AddComponent<Recorder>();
  EXPECT_EQ(capsule->attachedRigidbody(), &rb);

  Step(3);
  EXPECT_EQ(atRoller->Count("ContactStay"), 3);
  EXPECT_EQ(atFisherman->Count("ContactStay"), 3);
  // The fish is told the body's object touched it.
  ASSERT_FALSE(atFish->events.empty());
  EXPECT_EQ(atFish->events.back().collision.gameObject.Get(), &fisherman);
  EXPECT_EQ(atFish->events.back().collision.collider.Get(), capsule);

  // The carried collider moves with its body.
  rb.MovePosition({0, 3, 0});
  Step(1);
  EXPECT_EQ(atRoller->Count("ContactEnd"), 1);
  EXPECT_EQ(atFisherman->Count("ContactEnd"), 1);
}

TEST_F(PressFixture, CarriedStaticMeshFollowsItsTransform) {
  SceneObject& roller = Make("roller", {0, kPressedY, 0});
  Body(roller, true);
  AddCapsule(roller);
  Step(2);
  ASSERT_EQ(atFish->Count("ContactStay"), 2);
  fish.transform().SetPosition({10, 0, 0});
  Step(1);
  EXPECT_EQ(atFish->Count("ContactEnd"), 1);
}

TEST_F(PhysicsFixture, DynamicBodyFallsOntoGroundAndRestsWithoutFlicker) {
  SceneObject& ground = Make("ground", {0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  SceneObject& crate = Make("crate", {0, 1, 0});
  Rigidbody& rb = Body(crate, false);
  rb.SetUseGravity(true);
  crate.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* rec = crate.AddComponent<Recorder>();

  Step(150);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(rec->Count("ContactBegin"), 1);
  EXPECT_EQ(rec->Count("ContactEnd"), 0);
  EXPECT_EQ(rec->events.back().kind, "ContactStay");
  EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
}

struct GravityCase {
  const char* name;
  bool useGravity;
  Vec3 worldGravity;
  float expectedY;  // after one second from rest at 0
};

class Gravity : public PhysicsFixture, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(Gravity, FreeBodyFollowsTheWorldGravityUnlessSwitchedOff) {
  world.SetGravity(GetParam().worldGravity);
  SceneObject& ball = Make("ball", {0, 0, 0});
  Rigidbody& rb = Body(ball, false);
  rb.SetUseGravity(GetParam().useGravity);
  rb.SetAngularDrag(0);
  ball.AddComponent<SphereCollider>();
  Step(50);
  // Semi-implicit Euler over 50 steps of 0.02 s: y = g t^2 (n + 1) / (2n).
  EXPECT_NEAR(ball.transform().position().y, GetParam().expectedY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gravity,
                         ::testing::Values(GravityCase{"Default", true, {0, -9.81f, 0}, -9.81f * 0.51f},
                                           GravityCase{"Custom", true, {0, -2, 0}, -2 * 0.51f},
                                           GravityCase{"Off", false, {0, -9.81f, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, FrozenRotationAndAxesHoldUnderAnOffCentreHit) {
  SceneObject& ground = Make("ground", {0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  ground.transform().SetRotation(Quat::Euler(0, 0, 20));  // a slope
  SceneObject& crate = Make("crate", {0, 1, 0});
  Rigidbody& rb = Body(crate, false);
  rb.SetUseGravity(true);
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
  crate.AddComponent<BoxCollider>();
  Step(60);
  EXPECT_TRUE(crate.transform().rotation() == Quat::Identity());
  EXPECT_FLOAT_EQ(crate.transform().position().z, 0.0f);
}

TEST_F(PhysicsFixture, MovePositionAndVelocityOnBodyKinds) {
  // A kinematic body with a shape of its own, one carrying only a trigger (kept out of
  // Bullet's world) and one with no collider: the same moves and velocities.
  for (int kind = 0; kind < 3; ++kind) {
    SceneObject& k = Make("kinematic", {0, 0, 10.0f * static_cast<float>(kind)});
    Rigidbody& kin = Body(k, true);
    if (kind < 2) k.AddComponent<SphereCollider>()->SetTrigger(kind == 1);
    kin.MovePosition(k.transform().position() + Vec3{1, 0, 0});
    EXPECT_FLOAT_EQ(k.transform().position().x, 0.0f);  // moves in the next step
    Step(1);
    EXPECT_FLOAT_EQ(k.transform().position().x, 1.0f) << kind;
    EXPECT_NEAR(kin.velocity().x, 50.0f, 1e-2f) << kind;  // 1 unit in one 0.02 s step
    kin.SetVelocity({0, 9, 0});                           // ignored on a kinematic body
    Step(1);
    EXPECT_FLOAT_EQ(k.transform().position().y, 0.0f) << kind;
    EXPECT_NEAR(kin.velocity().x, 0.0f, 1e-4f) << kind << ": standing still";
  }

  SceneObject& d = Make("dynamic", {0, 5, 0});
  Rigidbody& dyn = Body(d, false);
  d.AddComponent<SphereCollider>();
  dyn.SetVelocity({2, 0, 0});
  dyn.MovePosition({0, 5, 3});
  Step(1);
  EXPECT_NEAR(d.transform().position().x, 0.04f, 1e-4f);  // placed, then flown one step
  EXPECT_NEAR(d.transform().position().z, 3.0f, 1e-4f);
  EXPECT_NEAR(dyn.velocity().x, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Turned boxes and tilted capsules over a dense mesh: pressed shapes touch and lifted ones do
// not, whatever the many triangles under the shape's bounds (the narrow phase skips triangles
// out of reach before the full test). Capsules touch within the contact offset; a box's
// corner is rounded by its collision margin, so a corner only grazing the surface may not.
TEST_F(PhysicsFixture, TurnedShapesTouchADenseMeshExactlyWithinTheContactOffset) {
  SceneObject& ground = Make("ground", {0, 0, 0});
  ground.AddComponent<MeshCollider>()->SetMesh(MakeGrid(40, 4));
  struct Case {
    bool box;
    float gap;  // lowest point of the shape above the surface
    bool touches;
  } cases[] = {{true, -0.03f, true},  {true, 0.05f, false},  {false, -0.02f, true},
               {false, 0.005f, true}, {false, 0.05f, false}};
  const Quat turn = Quat::Euler(30, 35, 40);
  int n = 0;
  for (const Case& c : cases) {
    SceneObject& shape = Make("shape" + std::to_string(n++), {0.13f, 5, -0.21f});
    shape.transform().SetRotation(turn);
    Body(shape, true);
    float lowest = 0;  // of the shape, relative to its centre
    if (c.box) {
      const Vec3 half{0.475f, 0.3f, 0.3f};
      shape.AddComponent<BoxCollider>()->SetSize(half * 2);
      for (int i = 0; i < 8; ++i) {
        Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        lowest = std::min(lowest, (turn * corner).y);
      }
    } else {
      auto* capsule = shape.AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.2f);
      lowest = std::min((turn * Vec3{0, 0.3f, 0}).y, (turn * Vec3{0, -0.3f, 0}).y) - 0.3f;
    }
    auto* seen = shape.AddComponent<Recorder>();
    shape.GetComponent<Rigidbody>()->MovePosition({0.13f, c.gap - lowest, -0.21f});
    Step(3);
    EXPECT_EQ(seen->Count("ContactStay") > 0, c.touches) << (c.box ? "box" : "capsule") << " gap " << c.gap;
    engine.DestroyImmediate(&shape);
  }
}

}  // namespace
}  // namespace physics_test
