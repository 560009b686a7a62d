#include <functional>
#include <limits>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

// Along +z from the origin: a trigger slab at z = 3 (layer 0), a wall at z = 5 (layer 0)
// and a wall at z = 10 (layer 3), made farthest first so that creation order is not the
// answer.
struct RayFixture : PhysicsFixture {
  BoxCollider* far = Wall("far", 10, 3, false);
  BoxCollider* near = Wall("near", 5, 0, false);
  BoxCollider* trigger = Wall("trigger", 3, 0, true);

  BoxCollider* Wall(const char* name, float z, int layer, bool isTrigger) {
    SceneObject& o = Make(name, {0, 0, z});
    o.SetLayer(layer);
    auto* box = o.AddComponent<BoxCollider>();
    box->SetSize({4, 4, 1});
    box->SetTrigger(isTrigger);
    return box;
  }
};

struct RayCase {
  const char* name;
  float maxDistance;
  LayerMask mask;
  QueryTriggers triggers;
  int expected;  // 0 none, 3 trigger, 5 near wall, 10 far wall
};

class RaycastCases : public RayFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, NearestHitWithinDistanceOnMaskedLayers) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = world.Raycast({{0, 0, 0}, {0, 0, 1}}, hit, c.maxDistance, c.mask, c.triggers);
  BoxCollider* expected = c.expected == 3 ? trigger : c.expected == 5 ? near : c.expected == 10 ? far : nullptr;
  ASSERT_EQ(found, expected != nullptr);
  if (!expected) return;
  EXPECT_EQ(hit.collider.Get(), expected);
  const float face = static_cast<float>(c.expected) - 0.5f;
  EXPECT_NEAR(hit.distance, face, 1e-3f);
  EXPECT_NEAR(hit.point.z, face, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCases,
    ::testing::Values(RayCase{"AllLayersHitTheTriggerFirst", kNoLimit, LayerMask::All(), QueryTriggers::Collide, 3},
                      RayCase{"IgnoringTriggers", kNoLimit, LayerMask::All(), QueryTriggers::Ignore, 5},
                      RayCase{"MaskSkipsLayerZero", kNoLimit, LayerMask::Of(3), QueryTriggers::Collide, 10},
                      RayCase{"ShortOfTheNearWall", 4.4f, LayerMask::All(), QueryTriggers::Ignore, 0},
                      RayCase{"JustReachesTheNearWall", 4.6f, LayerMask::All(), QueryTriggers::Ignore, 5},
                      RayCase{"EmptyMask", kNoLimit, LayerMask::None(), QueryTriggers::Collide, 0},
                      RayCase{"NegativeDistance", -1.0f, LayerMask::All(), QueryTriggers::Collide, 0},
                      RayCase{"NaNDistance", std::numeric_limits<float>::quiet_NaN(), LayerMask::All(),
                              QueryTriggers::Collide, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayFixture, DefaultMaskLeavesOutTheIgnoreRaycastLayerAndTheFacadeReachesTheWorld) {
  near->gameObject().SetLayer(LayerMask::kIgnoreRaycastLayer);
  trigger->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics(engine).Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider.Get(), far);
  EXPECT_FALSE(Physics(engine).Raycast({{0, 0, 0}, {0, 0, 0}}, hit));  // no direction
}

TEST_F(RayFixture, RayHitsABodyWhereItHasMovedTo) {
  SceneObject& ball = Make("ball", {0, 0, 1});
  Body(ball, true).MovePosition({0, 6, 1});
  ball.AddComponent<SphereCollider>();
  Step(1);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({{0, 10, 1}, {0, -1, 0}}, hit, 20, LayerMask::All()));
  EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
  EXPECT_EQ(hit.collider->gameObject().GetName(), "ball");
}

// The same ray asked again gives the same answer until something it could see changes:
// a collider on its layers added, moved, reshaped, disabled, or an object's layer changed.
TEST_F(PhysicsFixture, TheSameRayAskedAgainFollowsEveryChangeOfWhatItSees) {
  SceneObject& block = Make("block", {0, 0, 3});
  auto* box = block.AddComponent<BoxCollider>();
  SceneObject& other = Make("other", {0, 0, 6});
  other.SetLayer(4);
  auto* far = other.AddComponent<BoxCollider>();
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  const LayerMask mask = LayerMask::Of(0);
  auto hitDistance = [&] {
    RaycastHit hit;
    return world.Raycast(ray, hit, 20, mask) ? hit.distance : -1.0f;
  };
  struct Change {
    const char* what;
    std::function<void()> act;
    float distance;  // -1: no hit
  };
  const std::vector<Change> changes = {
      {"as placed", [] {}, 2.5f},
      {"asked again", [] {}, 2.5f},
      {"moved, seen at the next step", [&] { block.transform().SetPosition({0, 0, 4}); Step(1); }, 3.5f},
      {"reshaped", [&] { box->SetSize({1, 1, 3}); }, 2.5f},
      {"a collider on another layer moved in front", [&] { other.transform().SetPosition({0, 0, 1}); Step(1); }, 2.5f},
      {"that collider's object joins the layer", [&] { other.SetLayer(0); }, 0.5f},
      {"disabled", [&] { far->SetEnabled(false); }, 2.5f},
      {"left the layer", [&] { block.SetLayer(2); }, -1.0f},
      {"a new collider on the layer", [&] { Make("new", {0, 0, 8}).AddComponent<BoxCollider>(); }, 7.5f},
  };
  for (const Change& c : changes) {
    c.act();
    EXPECT_NEAR(hitDistance(), c.distance, 1e-2f) << c.what;
  }
}

TEST_F(PhysicsFixture, HitRecordReadsNoneOnceItsColliderIsDestroyed) {
  SceneObject& o = Make("o", {0, 0, 3});
  o.AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 10, LayerMask::All()));
  engine.Destroy(&o);
  Step(1);
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 10, LayerMask::All()));
}

// Shape casts find the nearest face the swept shape meets: the sphere's surface, not its
// centre, touches it; a box turned by 90 degrees reaches by its other side; layers off the
// mask and triggers (unless asked for) are passed through.
TEST_F(RayFixture, SphereAndBoxCastsStopWhereTheShapeTouchesTheNearestMaskedFace) {
  RaycastHit hit;
  ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20, LayerMask::All()));
  EXPECT_EQ(hit.collider.Get(), near);  // the trigger is passed through
  EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20, LayerMask::All(), QueryTriggers::Collide));
  EXPECT_EQ(hit.collider.Get(), trigger);
  ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20, LayerMask::Of(3)));
  EXPECT_EQ(hit.collider.Get(), far);
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 3.9f, LayerMask::All()));
  // A box 2 long along x and 0.2 along z, turned to lie along z: its front is 1 ahead.
  const Quat turned = Quat::Euler(0, 90, 0);
  ASSERT_TRUE(world.BoxCast({0, 0, 0}, {1, 0.5f, 0.1f}, turned, {0, 0, 1}, hit, 20, LayerMask::All()));
  EXPECT_EQ(hit.collider.Get(), near);
  EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0, {0, 0, 1}, hit, 20, LayerMask::All()));
  EXPECT_FALSE(world.BoxCast({0, 0, 0}, {1, 1, 1}, Quat::Identity(), {0, 0, 0}, hit, 20, LayerMask::All()));
}

// An upright cylinder, scaled like the "Cylinder" mesh to a round slab 6 across: rays
// straight down hit its top within the radius and miss outside it, also across the corner
// of the box it fits in.
TEST_F(PhysicsFixture, ACylinderColliderIsRoundAndScalesLikeTheCylinderMesh) {
  SceneObject& o = Make("slab", {0, 0, 0});
  o.transform().SetLocalScale({6, 0.1f, 6});
  o.AddComponent<CylinderCollider>();
  RaycastHit hit;
  for (Vec3 at : {Vec3(0, 5, 0), Vec3(2.8f, 5, 0), Vec3(0, 5, -2.8f), Vec3(1.9f, 5, 1.9f)}) {
    ASSERT_TRUE(world.Raycast({at, {0, -1, 0}}, hit, 10, LayerMask::All())) << at.x << ", " << at.z;
    EXPECT_NEAR(hit.point.y, 0.1f, 0.05f);
  }
  for (Vec3 at : {Vec3(3.2f, 5, 0), Vec3(2.3f, 5, 2.3f)})
    EXPECT_FALSE(world.Raycast({at, {0, -1, 0}}, hit, 10, LayerMask::All())) << at.x << ", " << at.z;
}

}  // namespace
}  // namespace physics_test
