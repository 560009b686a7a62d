/*
 * Covers physics components that outlive, predate or change their link to a world. The first two
 * tests use a bare Engine: components are enabled before any world is installed, or live on after
 * it is taken away. The fixture test follows one trigger pair while a Rigidbody is added, rebuilt
 * and destroyed on the object that holds the collider.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

TEST(PhysicsWithoutWorld, ComponentsDoNothingHarmful) {
  Engine engine{EngineConfig{.dataDirectory = {}, .seed = 1, .consoleLog = false}};
  SceneObject& o = engine.CreateObject("o");
  auto* rb = o.AddComponent<Rigidbody>();
  auto* box = o.AddComponent<BoxCollider>();
  rb->SetVelocity({1, 2, 3});
  rb->MovePosition({4, 0, 0});  // no world: the transform is set at once
  engine.RunFrame(0.1f);
  EXPECT_FALSE(box->isRegistered());
  EXPECT_EQ(rb->velocity(), (Vec3{1, 2, 3}));
  EXPECT_EQ(o.transform().position(), (Vec3{4, 0, 0}));
  RaycastHit hit;
  EXPECT_FALSE(Physics(engine).Raycast({{4, 5, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(Physics(engine).gravity(), Physics::kDefaultGravity);

  // Installed later, the world picks up what is already enabled.
  PhysicsWorld& world = PhysicsWorld::Install(engine);
  EXPECT_TRUE(box->isRegistered());
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(world.bodyCount(), 1);
  // The ray runs down x = 4, where MovePosition put the object before the world existed, so the
  // hit shows the box entered at its current position.
  EXPECT_TRUE(Physics(engine).Raycast({{4, 5, 0}, {0, -1, 0}}, hit));
}

TEST(PhysicsWithoutWorld, WorldReplacedWhileComponentsLiveLeavesThemDetached) {
  Engine engine{EngineConfig{.dataDirectory = {}, .seed = 1, .consoleLog = false}};
  PhysicsWorld::Install(engine);
  SceneObject& o = engine.CreateObject("o");
  o.AddComponent<Rigidbody>();
  auto* box = o.AddComponent<BoxCollider>();
  engine.SetPhysics(nullptr);
  EXPECT_FALSE(box->isRegistered());
  // Nothing is expected of these calls beyond returning: a detached collider must take a resize, a
  // disable and a frame with no world behind it.
  box->SetSize({2, 2, 2});
  box->SetEnabled(false);
  engine.RunFrame(0.1f);
}

TEST_F(PhysicsFixture, BodyAddedOrRemovedReattachesItsCollidersAndKeepsTheirPairs) {
  SceneObject& zone = Make("zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>()->SetTrigger(true);
  auto* atZone = zone.AddComponent<Recorder>();
  SceneObject& crate = Make("crate", {0, 0, 0});
  auto* box = crate.AddComponent<SphereCollider>();
  Step(1);  // two static colliders: nothing
  EXPECT_TRUE(atZone->events.empty());
  auto* rb = crate.AddComponent<Rigidbody>();
  // Gravity does not move a kinematic body, so the crate stays inside the zone for every step
  // below.
  rb->SetKinematic(true);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Step(2);
  // The first step gives the enter and a stay, the second one more stay.
  EXPECT_EQ(atZone->Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerStay"}));
  rb->SetMass(3);  // a rebuild of the body keeps the overlap going
  Step(1);
  EXPECT_EQ(atZone->Count("TriggerStay"), 3);
  engine.DestroyImmediate(rb);  // static again: the pair comes apart on the next step
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Step(1);
  EXPECT_EQ(atZone->events.back().kind, "TriggerExit");
}

}  // namespace
}  // namespace physics_test
