#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

struct MeshFixture : PhysicsFixture {
  SceneObject& fish = Make("fish", {0, 0, 0});
  MeshCollider* collider = fish.AddComponent<MeshCollider>();
  std::shared_ptr<TriangleMesh> mesh = MakeGrid(20, 4);

  MeshFixture() { collider->SetMesh(mesh); }

  // Height of the first hit straight down at (x, z), or NaN when nothing is hit.
  float HeightAt(float x, float z) {
    RaycastHit hit;
    if (!world.Raycast({{x, 10, z}, {0, -1, 0}}, hit, 100, LayerMask::All()))
      return std::numeric_limits<float>::quiet_NaN();
    return hit.point.y;
  }
  // Raises the vertices within `radius` of (x, z) by `dy`, as a dent (negative) would.
  void Bump(float x, float z, float radius, float dy) {
    for (Vec3& v : mesh->vertices)
      if ((Vec3{v.x, 0, v.z} - Vec3{x, 0, z}).Magnitude() <= radius) v.y += dy;
  }
};

TEST_F(MeshFixture, AssigningAgainAfterVerticesMovedChangesWhereRaysHit) {
  EXPECT_NEAR(HeightAt(0.3f, 0.3f), 0.0f, 1e-4f);
  Bump(1, 1, 0.5f, 0.75f);
  // The collider keeps its own copy until the mesh is assigned again.
  EXPECT_NEAR(HeightAt(1, 1), 0.0f, 1e-4f);
  collider->SetMesh(mesh);
  EXPECT_NEAR(HeightAt(1, 1), 0.75f, 1e-4f);
  EXPECT_NEAR(HeightAt(-1, -1), 0.0f, 1e-4f);  // the rest of the surface stays put
  RaycastHit side;  // a level ray, above the surface's first bounds, meets the bump
  ASSERT_TRUE(world.Raycast({{-5, 0.4f, 1}, {1, 0, 0}}, side, 20, LayerMask::All()));
  EXPECT_NEAR(side.point.x, 1 - std::sqrt(0.5f * 0.5f), 0.25f);
  // Back down again, and a dent elsewhere: every region of the refitted tree is found.
  Bump(1, 1, 0.5f, -0.75f);
  Bump(-1.5f, 1.5f, 0.3f, -0.5f);
  collider->SetMesh(mesh);
  EXPECT_NEAR(HeightAt(1, 1), 0.0f, 1e-4f);
  EXPECT_NEAR(HeightAt(-1.5f, 1.5f), -0.5f, 1e-4f);
}

TEST_F(MeshFixture, NewTopologyOrScaleRebuildsTheCollider) {
  collider->SetMesh(MakeGrid(7, 2, 0.4f));
  EXPECT_NEAR(HeightAt(0.5f, 0.5f), 0.4f, 1e-4f);
  EXPECT_TRUE(std::isnan(HeightAt(1.5f, 1.5f)));  // outside the smaller grid
  fish.transform().SetLocalScale({2, 2, 2});
  Step(1);
  EXPECT_NEAR(HeightAt(1.5f, 1.5f), 0.8f, 1e-4f);
}

TEST_F(MeshFixture, RefittedMeshChangesContactsToo) {
  SceneObject& roller = Make("roller", {1, 0.55f + 0.5f, 1});
  Body(roller, true);
  auto* capsule = roller.AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.2f);
  auto* rec = roller.AddComponent<Recorder>();
  Step(2);
  EXPECT_TRUE(rec->events.empty());
  Bump(1, 1, 0.6f, 0.5f);
  collider->SetMesh(mesh);
  Step(1);
  EXPECT_EQ(rec->Count("ContactBegin"), 1);
  // Pushed far beyond the mesh's first bounds, the whole tree is refitted.
  Bump(1, 1, 0.6f, 3);
  collider->SetMesh(mesh);
  roller.GetComponent<Rigidbody>()->MovePosition({1, 0.55f + 3.5f, 1});
  Step(1);
  EXPECT_EQ(rec->Count("ContactStay"), 2);
  EXPECT_EQ(rec->Count("ContactEnd"), 0);
}

struct BadMesh {
  const char* name;
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

class BadMeshes : public PhysicsFixture, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshes, CollideWithNothingAndSayWhy) {
  auto sink = std::make_shared<CaptureSink>();
  engine.log().AddSink(sink);
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = GetParam().vertices;
  mesh->indices = GetParam().indices;
  SceneObject& o = Make("bad", {0, 0, 0});
  o.AddComponent<MeshCollider>()->SetMesh(mesh);
  Step(2);
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({{0.1f, 5, 0.1f}, {0, -1, 0}}, hit, 10, LayerMask::All()));
  EXPECT_EQ(sink->Count(LogLevel::Warning, "collides with nothing"), 1);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMeshes,
    ::testing::Values(BadMesh{"IndexOutOfRange", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}},
                      BadMesh{"PartialTriangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}},
                      BadMesh{"InfiniteVertex", {{0, 0, 0}, {kInf, 0, 0}, {0, 0, 1}}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, DynamicBodyShapedByAMeshIsKinematicWithAWarning) {
  auto sink = std::make_shared<CaptureSink>();
  engine.log().AddSink(sink);
  SceneObject& o = Make("fish", {0, 0, 0});
  Body(o, false).SetUseGravity(true);
  o.AddComponent<MeshCollider>()->SetMesh(MakeGrid(2, 1));
  Step(10);
  EXPECT_FLOAT_EQ(o.transform().position().y, 0.0f);
  EXPECT_EQ(sink->Count(LogLevel::Warning, "simulated as kinematic"), 1);
}

}  // namespace
}  // namespace physics_test
