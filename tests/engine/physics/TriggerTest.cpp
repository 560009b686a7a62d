#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

enum class Driver { KinematicMove, DynamicVelocity, CarriedChild };

struct CrossingCase {
  const char* name;
  Driver driver;
};

class TriggerCrossing : public PhysicsFixture, public ::testing::WithParamInterface<CrossingCase> {};

// A sphere of radius 0.25 crosses a unit trigger box at 5 units per second (0.1 per step):
// its centre is within 0.75 of the box centre, so they interpenetrate, for 15 steps.
TEST_P(TriggerCrossing, OneEnterAStayPerStepOfOverlapAndOneExitInOrder) {
  SceneObject& gate = Make("gate", {0, 0, 0});
  gate.AddComponent<BoxCollider>()->SetTrigger(true);
  auto* atGate = gate.AddComponent<Recorder>();

  SceneObject& runner = Make("runner", {-2, 0, 0});
  SceneObject* shapeHolder = &runner;
  switch (GetParam().driver) {
    case Driver::KinematicMove:
      Body(runner, true);
      runner.AddComponent<Mover>()->velocity = {5, 0, 0};
      break;
    case Driver::DynamicVelocity:
      Body(runner, false).SetVelocity({5, 0, 0});
      break;
    case Driver::CarriedChild:
      Body(runner, true);
      runner.AddComponent<Mover>()->velocity = {5, 0, 0};
      shapeHolder = &Make("ball", {-2, 0, 0}, &runner.transform());
      break;
  }
  auto* ball = shapeHolder->AddComponent<SphereCollider>();
  ball->SetRadius(0.25f);
  auto* atBall = shapeHolder->AddComponent<Recorder>();

  Step(45);

  for (Recorder* r : {atGate, atBall}) {
    ASSERT_EQ(r->Count("TriggerEnter"), 1);
    EXPECT_EQ(r->Count("TriggerStay"), 15);
    ASSERT_EQ(r->Count("TriggerExit"), 1);
    EXPECT_EQ(r->events.front().kind, "TriggerEnter");
    EXPECT_EQ(r->events.back().kind, "TriggerExit");
    // Stays come on consecutive steps from the enter step on, then the exit step.
    for (size_t i = 1; i + 1 < r->events.size(); ++i) {
      EXPECT_EQ(r->events[i].kind, "TriggerStay");
      EXPECT_EQ(r->events[i].frame, r->events[0].frame + static_cast<int64_t>(i) - 1);
    }
    EXPECT_EQ(r->events.back().frame, r->events[r->events.size() - 2].frame + 1);
  }
  EXPECT_EQ(atGate->events[0].other, ball);
  EXPECT_EQ(atBall->events[0].other, gate.GetComponent<BoxCollider>());
}

INSTANTIATE_TEST_SUITE_P(Drivers, TriggerCrossing,
                         ::testing::Values(CrossingCase{"KinematicMove", Driver::KinematicMove},
                                           CrossingCase{"DynamicVelocity", Driver::DynamicVelocity},
                                           CrossingCase{"CarriedChild", Driver::CarriedChild}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Ending { DisableTrigger, DeactivateTriggerObject, DestroyTriggerObject };

struct EndingCase {
  const char* name;
  Ending how;
  bool triggerSideHearsExit;
};

class TriggerEnding : public PhysicsFixture, public ::testing::WithParamInterface<EndingCase> {};

// A trigger that leaves mid-overlap ends the overlap at once: the other side always gets
// one exit; the trigger's own object only while it stays active.
TEST_P(TriggerEnding, LeavingMidOverlapDeliversTheDocumentedExits) {
  SceneObject& zone = Make("zone", {0, 0, 0});
  auto* trigger = zone.AddComponent<BoxCollider>();
  trigger->SetTrigger(true);
  auto* atZone = zone.AddComponent<Recorder>();
  SceneObject& visitor = Make("visitor", {0, 0, 0});
  Body(visitor, true);
  visitor.AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* atVisitor = visitor.AddComponent<Recorder>();
  Step(3);
  ASSERT_EQ(atVisitor->Count("TriggerStay"), 3);

  switch (GetParam().how) {
    case Ending::DisableTrigger: trigger->SetEnabled(false); break;
    case Ending::DeactivateTriggerObject: zone.SetActive(false); break;
    case Ending::DestroyTriggerObject: engine.Destroy(&zone); break;
  }
  const bool destroyed = GetParam().how == Ending::DestroyTriggerObject;
  const size_t zoneEventsBefore = atZone->events.size();
  Step(3);

  EXPECT_EQ(atVisitor->Count("TriggerExit"), 1);
  EXPECT_EQ(atVisitor->Count("TriggerStay"), destroyed ? 4 : 3);  // Destroy waits for the frame's end
  EXPECT_EQ(atVisitor->events.back().kind, "TriggerExit");
  if (!destroyed) {
    EXPECT_EQ(atZone->Count("TriggerExit"), GetParam().triggerSideHearsExit ? 1 : 0);
  } else {
    EXPECT_EQ(zoneEventsBefore, 4u);  // enter and three stays, then nothing reached it
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerEnding,
                         ::testing::Values(EndingCase{"DisableTrigger", Ending::DisableTrigger, true},
                                           EndingCase{"DeactivateObject", Ending::DeactivateTriggerObject, false},
                                           EndingCase{"DestroyObject", Ending::DestroyTriggerObject, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ReEnabledTriggerEntersAgainOnTheNextStep) {
  SceneObject& zone = Make("zone", {0, 0, 0});
  auto* trigger = zone.AddComponent<BoxCollider>();
  trigger->SetTrigger(true);
  SceneObject& visitor = Make("visitor", {0, 0, 0});
  Body(visitor, true);
  visitor.AddComponent<SphereCollider>();
  auto* rec = visitor.AddComponent<Recorder>();
  Step(2);
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  Step(1);
  EXPECT_EQ(rec->Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerStay", "TriggerExit",
                                                     "TriggerEnter", "TriggerStay"}));
}

// The broadphase keeps a moving collider's box stretched ahead of its move, so a collider
// that comes up to a trigger and turns back short of it is paired with it as a candidate: it
// must meet nothing until its shape really reaches the trigger.
TEST_F(PhysicsFixture, ColliderTurningBackShortOfATriggerMeetsNothingUntilItCrosses) {
  SceneObject& gate = Make("gate", {0, 0, 0});
  gate.AddComponent<BoxCollider>()->SetTrigger(true);
  auto* atGate = gate.AddComponent<Recorder>();
  SceneObject& runner = Make("runner", {-2, 0, 0});
  Body(runner, true);
  auto* mover = runner.AddComponent<Mover>();
  runner.AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* atRunner = runner.AddComponent<Recorder>();
  // They touch once the runner's centre passes -0.75; it turns back at -0.8, three times.
  for (int trip = 0; trip < 3; ++trip) {
    mover->velocity = {5, 0, 0};
    for (int guard = 0; runner.transform().position().x < -0.85f && guard < 100; ++guard) Step();
    mover->velocity = {-5, 0, 0};
    Step(8);
  }
  EXPECT_TRUE(atGate->events.empty());
  EXPECT_TRUE(atRunner->events.empty());
  mover->velocity = {5, 0, 0};
  Step(45);
  for (Recorder* r : {atGate, atRunner}) {
    EXPECT_EQ(r->Count("TriggerEnter"), 1);
    EXPECT_EQ(r->Count("TriggerStay"), 15);
    EXPECT_EQ(r->Count("TriggerExit"), 1);
  }
}

// Disables the trigger it touches from inside a stay callback, as a bought land plot does.
class DisableOnStay : public Component {
 public:
  void OnTriggerStay(Collider& other) override { other.SetEnabled(false); }
};

// Destroys its own object at once from inside the enter callback.
class DestroyOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { engine().DestroyImmediate(&gameObject()); }
};

TEST_F(PhysicsFixture, ColliderDisabledInsideACallbackExitsAfterItWithinTheSamePass) {
  SceneObject& plot = Make("plot", {0, 0, 0});
  plot.AddComponent<BoxCollider>()->SetTrigger(true);
  auto* atPlot = plot.AddComponent<Recorder>();
  SceneObject& player = Make("player", {0, 0, 0});
  Body(player, true);
  player.AddComponent<SphereCollider>();
  player.AddComponent<DisableOnStay>();
  auto* atPlayer = player.AddComponent<Recorder>();
  Step(3);
  const std::vector<std::string> expected{"TriggerEnter", "TriggerStay", "TriggerExit"};
  EXPECT_EQ(atPlayer->Kinds(), expected);
  EXPECT_EQ(atPlot->Kinds(), expected);
}

TEST_F(PhysicsFixture, ObjectDestroyedImmediatelyInACallbackReceivesNothingMore) {
  SceneObject& zone = Make("zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>()->SetTrigger(true);
  auto* atZone = zone.AddComponent<Recorder>();
  SceneObject& roe = Make("roe", {0, 0, 0});
  Body(roe, true);
  roe.AddComponent<SphereCollider>();
  roe.AddComponent<DestroyOnEnter>();
  Step(3);
  // The zone (lower id) heard the enter first; the exit that followed the roe's removal
  // cannot be handed a collider that no longer exists, so it is dropped.
  EXPECT_EQ(atZone->Kinds(), std::vector<std::string>{"TriggerEnter"});
  EXPECT_EQ(world.colliderCount(), 1);
}

TEST_F(PhysicsFixture, LayersSeparatedByTheMatrixNeverMeetUntilJoined) {
  SceneObject& zone = Make("zone", {0, 0, 0});
  zone.SetLayer(4);
  zone.AddComponent<BoxCollider>()->SetTrigger(true);
  SceneObject& visitor = Make("visitor", {0, 0, 0});
  visitor.SetLayer(5);
  Body(visitor, true);
  visitor.AddComponent<SphereCollider>();
  auto* rec = visitor.AddComponent<Recorder>();
  world.layerCollisions().Set(4, 5, false);
  Step(3);
  EXPECT_TRUE(rec->events.empty());
  world.layerCollisions().Set(5, 4, true);
  Step(1);
  EXPECT_EQ(rec->Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay"}));
  // An object moved to a layer the matrix separates leaves at the next step.
  world.layerCollisions().Set(6, 4, false);
  visitor.SetLayer(6);
  Step(1);
  EXPECT_EQ(rec->Kinds().back(), "TriggerExit");
}

TEST_F(PhysicsFixture, TwoStaticCollidersNeverMeet) {
  SceneObject& zone = Make("shop", {0, 0, 0});
  zone.AddComponent<BoxCollider>()->SetTrigger(true);
  auto* rec = zone.AddComponent<Recorder>();
  Make("ground", {0, 0, 0}).AddComponent<BoxCollider>();
  Step(3);
  EXPECT_TRUE(rec->events.empty());
}

// A pair that only reports events is measured only while a component on one side takes them
// (present, enabled or not). One that comes in the middle of an overlap starts the pair with
// its enter; one that was there, disabled, finds the pair going on.
TEST_F(PhysicsFixture, PairsNobodyHearsStartWhenAReceiverComes) {
  SceneObject& zone = Make("zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>()->SetTrigger(true);
  SceneObject& visitor = Make("visitor", {0, 0, 0});
  Body(visitor, true);
  visitor.AddComponent<SphereCollider>();
  auto* late = &Make("late zone", {5, 0, 0});
  late->AddComponent<BoxCollider>()->SetTrigger(true);
  auto* asleep = late->AddComponent<Recorder>();
  asleep->SetEnabled(false);
  Step(2);
  auto* atZone = zone.AddComponent<Recorder>();
  Step(2);
  EXPECT_EQ(atZone->Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerStay"}));

  visitor.transform().SetPosition({5, 0, 0});
  Step(1);
  asleep->SetEnabled(true);
  Step(1);
  EXPECT_EQ(asleep->Kinds(), std::vector<std::string>{"TriggerStay"});
  EXPECT_EQ(atZone->Kinds().back(), "TriggerExit");
}

// Contact events reach the object of the body that carries a collider: a receiver there
// alone has the pair measured.
TEST_F(PhysicsFixture, ContactHeardOnlyByTheCarryingBodysObjectIsDelivered) {
  Make("ground", {0, -0.5f, 0}).AddComponent<BoxCollider>();
  SceneObject& cart = Make("cart", {0, 0.5f, 0});
  Body(cart, true);
  auto* atCart = cart.AddComponent<Recorder>();
  Make("wheel", {0, 0.5f, 0}, &cart.transform()).AddComponent<BoxCollider>();
  Step(2);
  EXPECT_EQ(atCart->Kinds(), (std::vector<std::string>{"ContactBegin", "ContactStay", "ContactStay"}));
}

// A sphere whose object is scaled (as a roe shrinks into the container) reaches as far as
// its scaled radius from its scaled centre from the next step on, for events and queries.
TEST_F(PhysicsFixture, ScaledSphereReachesAsFarAsItsScaledRadiusAndCentre) {
  SceneObject& post = Make("post", {3, 0, 0});
  post.AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  SceneObject& roe = Make("roe", {0, 0, 0});
  Body(roe, true);
  auto* sphere = roe.AddComponent<SphereCollider>();
  sphere->SetTrigger(true);
  sphere->SetCenter({1, 0, 0});
  auto* rec = roe.AddComponent<Recorder>();
  Step(1);
  EXPECT_TRUE(rec->events.empty()) << "centre 1, radius 0.5: clear of the post at 2.9";
  roe.transform().SetLocalScale({2, 2, 2});
  Step(1);
  EXPECT_EQ(rec->Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay"}));
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({{2, 5, 0}, {0, -1, 0}}, hit, 10, LayerMask::All(), QueryTriggers::Collide));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  roe.transform().SetLocalScale({1, 1, 1});
  Step(1);
  EXPECT_EQ(rec->Kinds().back(), "TriggerExit");
  ASSERT_TRUE(world.Raycast({{1, 5, 0}, {0, -1, 0}}, hit, 10, LayerMask::All(), QueryTriggers::Collide));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

// A trigger pair of a sphere and a box is answered from their distance unless it is within a
// centimetre of touching: at every other place of a grid around a turned trigger box, a ball
// that stays two steps (the second one answered so) overlaps it exactly when its centre is
// nearer than its radius to the box (the box's edges rounded by Bullet's 4 cm margin).
TEST_F(PhysicsFixture, SphereInATriggerBoxOverlapsExactlyWhereItsCentreIsWithinItsRadius) {
  const Vec3 half{0.5f, 0.25f, 0.4f};
  const float radius = 0.3f, margin = 0.04f;
  SceneObject& box = Make("box", {0, 0, 0});
  box.transform().SetRotation(Quat::Euler(0, 30, 10));
  auto* trigger = box.AddComponent<BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetSize(half * 2);
  SceneObject& ball = Make("ball", {0, 0, 0});
  Body(ball, true);
  ball.AddComponent<SphereCollider>()->SetRadius(radius);
  auto* rec = ball.AddComponent<Recorder>();
  std::vector<std::string> wrong;
  int inside = 0, outside = 0;
  for (float x = -1.2f; x <= 1.2f; x += 0.1f)
    for (float z = -1.2f; z <= 1.2f; z += 0.1f) {
      const Vec3 at{x, 0.3f, z};
      const Vec3 local = box.transform().InverseTransformPoint(at);
      const Vec3 out{std::max(std::fabs(local.x) - (half.x - margin), 0.0f),
                     std::max(std::fabs(local.y) - (half.y - margin), 0.0f),
                     std::max(std::fabs(local.z) - (half.z - margin), 0.0f)};
      const float distance = out.Magnitude() - (radius + margin);
      if (std::fabs(distance) < 0.02f) continue;  // Bullet's own test decides there
      ball.transform().SetPosition(at);
      Step(1);
      rec->events.clear();
      Step(1);
      const bool overlaps = rec->Count("TriggerStay") == 1;
      (distance < 0 ? inside : outside)++;
      if (overlaps != (distance < 0))
        wrong.push_back(std::to_string(x) + ", " + std::to_string(z) + (overlaps ? " overlaps" : " does not"));
    }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " places, first " << wrong.front();
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);
}

// A kinematic body with only a trigger (as a roe lies on the ground) is left alone by Bullet
// while it stands still, yet its trigger keeps meeting what comes and what it stands in, and
// follows it when game code moves it.
TEST_F(PhysicsFixture, TriggerOnAShapelessKinematicBodyMeetsWhatComesAndFollowsItsBody) {
  SceneObject& ground = Make("ground", {0, -1, 0});
  ground.AddComponent<BoxCollider>()->SetSize({2, 2.2f, 2});
  SceneObject& roe = Make("roe", {0, 0, 0});
  Body(roe, true);
  auto* sphere = roe.AddComponent<SphereCollider>();
  sphere->SetTrigger(true);
  auto* rec = roe.AddComponent<Recorder>();
  SceneObject& walker = Make("walker", {0, 0, -5});
  Body(walker, true);
  walker.AddComponent<SphereCollider>();
  auto* mover = walker.AddComponent<Mover>();
  mover->velocity = {0, 0, 50};  // one unit per step

  Step(3);
  EXPECT_EQ(rec->Count("TriggerEnter"), 1);  // the ground
  EXPECT_EQ(rec->Count("TriggerStay"), 3);
  Step(2);
  EXPECT_EQ(rec->Count("TriggerEnter"), 2) << "the walker reaches the resting trigger";
  mover->velocity = {};
  rec->events.clear();
  roe.transform().SetPosition({0, 0, 20});
  Step(1);
  EXPECT_EQ(rec->Count("TriggerExit"), 2);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({{0, 5, 20}, {0, -1, 0}}, hit, 10, LayerMask::All(), QueryTriggers::Collide));
  EXPECT_EQ(hit.collider.Get(), sphere);
}

}  // namespace
}  // namespace physics_test
