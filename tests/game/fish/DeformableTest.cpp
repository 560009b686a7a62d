#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/MeshFilter.h"
#include "game/fish/Deformable.h"
#include "game/fish/FishMesh.h"
#include "game/fish/FishMeshBuilder.h"

using engine::Vec3;

namespace {

class DeformableTest : public testing_support::EngineTest {
 protected:
  DeformableTest() { engine->time().SetInFixedStep(true); }  // dt is the 0.02 s physics step

  Deformable& Make(std::shared_ptr<engine::Mesh> mesh, float forceMultiplier = 1) {
    auto& o = engine->CreateObject("Fish");
    Use(o, std::move(mesh));
    auto* d = o.AddComponent<Deformable>();
    d->forceMultiplier = forceMultiplier;
    return *d;
  }
  // The mesh is held here and lent to the filter, as a mesh asset is in the game.
  void Use(engine::SceneObject& o, std::shared_ptr<engine::Mesh> mesh) {
    o.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh.get());
    meshes.push_back(std::move(mesh));
  }
  std::vector<std::shared_ptr<engine::Mesh>> meshes;

  static std::shared_ptr<engine::Mesh> Points(std::initializer_list<Vec3> points) {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = points;
    return m;
  }
};

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(DeformableTest, OneSpringStepFromADisplacementOfOneTenth) {
  // Defaults: spring 20, damping 5, scale 1. The batch step and the one-vertex step agree.
  Deformable& d = Make(Points({{0, 0, 0}, {1, 0, 0}}));
  d.SetDisplacedVertex(0, {0, 0.1f, 0});
  d.SetDisplacedVertex(1, {1, 0.1f, 0});
  d.UpdateVertices();
  ExpectVec(d.vertexVelocity(0), {0, -0.036f, 0});
  ExpectVec(d.displacedVertex(0), {0, 0.09928f, 0});
  d.UpdateVertex(1);  // a second step for vertex 1 alone
  Deformable& e = Make(Points({{1, 0, 0}}));
  e.SetDisplacedVertex(0, {1, 0.1f, 0});
  e.UpdateVertex(0);
  e.UpdateVertex(0);
  ExpectVec(d.displacedVertex(1), e.displacedVertex(0));
}

TEST_F(DeformableTest, DampingTimesStepOfOneStopsAndAboveOneReverses) {
  struct Case { float damping; float expectedFactor; };
  for (Case c : {Case{50, 0}, Case{100, -1}}) {
    Deformable& d = Make(Points({{0, 0, 0}}));
    d.springForce = 0;
    d.damping = c.damping;
    d.SetVertexVelocity(0, {0, 1, 0});
    d.UpdateVertices();
    EXPECT_NEAR(d.vertexVelocity(0).y, c.expectedFactor, 1e-6f) << "damping " << c.damping;
  }
}

TEST_F(DeformableTest, ForceFallsOffWithTheSquaredDistanceAndPushesAway) {
  // Force point at the origin; vertices on it, at distance 1 and at distance 3.
  Deformable& d = Make(Points({{0, 0, 0}, {0, 1, 0}, {0, 0, -3}}));
  const float gain = 0.02f * 10.0f;  // dt × force
  d.AddDeformingForce({0, 0, 0}, 10);
  ExpectVec(d.vertexVelocity(0), {0, 0, 0});
  ExpectVec(d.vertexVelocity(1), {0, gain / 2, 0});
  ExpectVec(d.vertexVelocity(2), {0, 0, -gain / 10});
  // The world point is moved by forceOffset and taken into the object's local space.
  Deformable& moved = Make(Points({{0, 1, 0}}));
  moved.transform().SetPosition({5, 0, 0});
  moved.forceOffset = {0, -1, 0};
  moved.AddDeformingForce({5, 1, 0}, 10);
  ExpectVec(moved.vertexVelocity(0), {0, gain / 2, 0});
}

TEST_F(DeformableTest, ForcesShowOnlyAtTheNextExecuteAndAddUp) {
  Deformable& d = Make(Points({{0, 1, 0}}));
  Deformable& off = Make(Points({{0, 1, 0}}), 0);  // forceMultiplier left at 0
  for (Deformable* x : {&d, &off}) {
    x->AddDeformingForce({0, 0, 0}, 10);
    x->AddDeformingForce({0, 0, 0}, 10);
  }
  EXPECT_EQ(d.deformingMesh()->vertices[0], Vec3(0, 1, 0));
  ExpectVec(d.vertexVelocity(0), {0, 0.2f, 0});
  ExpectVec(off.vertexVelocity(0), {0, 0, 0});
  d.Execute();
  EXPECT_GT(d.deformingMesh()->vertices[0].y, 1.0f);
}

TEST_F(DeformableTest, EachFishDentsItsOwnCopyOfTheMesh) {
  auto shared = FishMeshBuilder::Build();
  Deformable& a = Make(shared);
  Deformable& b = Make(shared);
  a.AddDeformingForce({0, 0.5f, 0}, 50);
  a.Execute();
  EXPECT_NE(a.deformingMesh(), b.deformingMesh());
  EXPECT_NE(a.deformingMesh()->vertices, shared->vertices);
  EXPECT_EQ(b.deformingMesh()->vertices, shared->vertices);
}

TEST_F(DeformableTest, FishOfOneMeshAssetShareWhatDoesNotChangeAndKeepWhatMoves) {
  auto asset = std::make_shared<FishMesh>();
  asset->Rebuild();
  Deformable& a = Make(asset);
  Deformable& b = Make(asset);
  ASSERT_TRUE(a.shape());
  EXPECT_EQ(a.shape(), b.shape());
  EXPECT_TRUE(a.deformingMesh()->indices.SharesWith(asset->indices));
  EXPECT_TRUE(b.deformingMesh()->colors.SharesWith(asset->colors));
  a.AddDeformingForce({0, 0.5f, 0}, 50);
  a.Execute();
  EXPECT_EQ(b.displacedVertex(1500), asset->vertices[1500]);
  EXPECT_EQ(a.originalVertex(1500), asset->vertices[1500]);
  EXPECT_NE(a.displacedVertex(1500), a.originalVertex(1500));

  // A changed asset gives the fish made after it a shape of its own; the others keep theirs.
  asset->style.length = 2.4f;
  asset->Rebuild();
  Deformable& c = Make(asset);
  EXPECT_NE(c.shape(), a.shape());
  EXPECT_EQ(c.originalVertex(2916), asset->vertices[2916]);
  EXPECT_NE(a.originalVertex(2916), c.originalVertex(2916));
  // A plain mesh (not a fish asset) is studied for its own deformable.
  EXPECT_NE(Make(FishMeshBuilder::Build()).shape(), a.shape());
}

bool SameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0;
}

// Normals are made when read, however many steps came before: exactly those of a fish whose
// normals were read after every step (as a window reads them each frame), and never in
// frames that draw nothing.
TEST_F(DeformableTest, NormalsAreMadeWhenReadAndMatchThoseMadeAfterEveryStepBitForBit) {
  auto asset = FishMeshBuilder::Build();
  Deformable& eager = Make(asset);
  Deformable& lazy = Make(asset);
  for (int i = 0; i < 7; ++i) {
    for (Deformable* d : {&eager, &lazy}) {
      d->AddDeformingForce({0.05f, 0.5f - 0.02f * float(i), 0.1f}, 20);
      d->Execute();
    }
    EXPECT_TRUE(eager.normalsStale());
    eager.deformingMesh()->normals();
    EXPECT_FALSE(eager.normalsStale());
  }
  engine->time().SetInFixedStep(false);
  Frames(3);
  EXPECT_TRUE(lazy.normalsStale()) << "headless frames made normals nobody read";

  const engine::Mesh& mesh = *lazy.deformingMesh();
  const uint64_t version = mesh.version();
  const std::vector<Vec3>& normals = mesh.normals();
  EXPECT_FALSE(lazy.normalsStale());
  EXPECT_EQ(mesh.version(), version) << "made normals belong to the change that made them stale";
  EXPECT_TRUE(SameBits(normals, eager.deformingMesh()->normals()));
  EXPECT_TRUE(SameBits(mesh.vertices, eager.deformingMesh()->vertices));
  for (int i = 0; i < lazy.vertexCount(); i += 97) {
    const Vec3 a = lazy.vertexVelocity(i), b = eager.vertexVelocity(i);
    ASSERT_EQ(std::memcmp(&a, &b, sizeof(Vec3)), 0) << "velocity of vertex " << i;
  }

  engine::Mesh reference;
  reference.vertices = mesh.vertices;
  reference.indices = mesh.indices;
  reference.RecalculateNormals();
  ASSERT_EQ(normals.size(), reference.normals().size());
  for (size_t i = 0; i < normals.size(); ++i) ExpectVec(normals[i], reference.normals()[i], 1e-4f);

  // A deformable removed before its stale normals were read leaves them made.
  lazy.AddDeformingForce({0.05f, 0.5f, 0.1f}, 20);
  lazy.Execute();
  const std::vector<Vec3> before = mesh.vertices;
  engine->DestroyImmediate(&lazy);
  EXPECT_FALSE(mesh.normalsStale());
  reference.vertices = before;
  reference.RecalculateNormals();
  for (size_t i = 0; i < normals.size(); i += 13) ExpectVec(mesh.normals()[i], reference.normals()[i], 1e-4f);
}

TEST_F(DeformableTest, ZeroUniformScaleFallsBackToOneWithAWarning) {
  auto& o = engine->CreateObject("Fish");
  Use(o, Points({{0, 0, 0}}));
  engine->HoldConstruction();
  auto* d = o.AddComponent<Deformable>();
  d->uniformScale = 0;
  engine->ReleaseConstruction();
  d->SetDisplacedVertex(0, {0, 0.1f, 0});
  d->Execute();
  EXPECT_FLOAT_EQ(d->uniformScale, 1);
  EXPECT_NEAR(d->displacedVertex(0).y, 0.09928f, 1e-6f);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "uniformScale"), 1);
}

TEST(FishMeshBuilderTest, MouthIsVertex2916AtTheFrontAndTheMeshIsClosedAndColoured) {
  auto mesh = FishMeshBuilder::Build();
  ASSERT_GT(mesh->vertices.size(), 2916u);
  EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
  float front = mesh->vertices[2916].z;
  for (const Vec3& v : mesh->vertices) EXPECT_LE(v.z, front);
  for (const Vec3& v : mesh->vertices) EXPECT_GE(v.y, -0.01f);  // lies on the ground
  for (uint32_t i : mesh->indices) EXPECT_LT(i, mesh->vertices.size());
  // Every body normal points away from the body's axis (the winding faces outward).
  Vec3 axis{0, mesh->vertices[2916].y, 0};
  for (size_t i = 0; i < 2916; ++i) {
    Vec3 out = mesh->vertices[i] - Vec3{axis.x, axis.y, mesh->vertices[i].z};
    EXPECT_GT(Vec3::Dot(out, mesh->normals()[i]), 0.0f) << i;
  }
}

}  // namespace
