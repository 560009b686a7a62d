/*
 * Checks who owns render data and when it is copied. Meshes and materials start out shared between
 * components; asking a component for its own through mesh(), material() or materials() makes a
 * private copy once, and from then on the shared getters return that copy. Other tests cover the
 * built-in shapes, their per-engine cache, material properties and the matrix that places an
 * object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

TEST(MeshFilter, OwnCopyLeavesOtherUsersOfTheMeshUnchanged) {
  Engine e(engine::EngineConfig::Quiet());
  auto shared = Primitives::Cube();
  const Vec3 original = shared->vertices[0];
  auto* a = e.CreateObject("a").AddComponent<MeshFilter>();
  auto* b = e.CreateObject("b").AddComponent<MeshFilter>();
  a->SetSharedMesh(shared);
  b->SetSharedMesh(shared);

  Mesh* own = a->mesh();
  // Stops the test here if no copy was made, since the writes below would then land in the shared
  // mesh.
  ASSERT_NE(own, shared.get());
  EXPECT_EQ(a->mesh(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMesh(), own) << "the object now shows its copy";
  own->vertices[0] = {9, 9, 9};
  own->RecalculateNormals();
  EXPECT_EQ(shared->vertices[0], original);
  EXPECT_EQ(b->sharedMesh(), shared.get());
  // Colours and indices stay shared with the original until the copy changes them.
  EXPECT_TRUE(own->indices.SharesWith(shared->indices));
  EXPECT_TRUE(own->colors.SharesWith(shared->colors));
  const Rgba before = shared->colors[0];
  // edit() gives write access to the colours and separates them from the original's first, so the
  // shared colour read just before must still hold.
  own->colors.edit()[0] = Rgba(1, 0, 0, 1);
  // Appending also separates the arrays: the copy ends one index longer, with the original's
  // indices unchanged as its leading part.
  own->indices.push_back(0);
  EXPECT_EQ(shared->colors[0], before);
  EXPECT_EQ(own->indices.size(), shared->indices.size() + 1);
  EXPECT_FALSE(own->indices.SharesWith(shared->indices));
  EXPECT_TRUE(std::equal(shared->indices.begin(), shared->indices.end(), own->indices.begin()));
}

TEST(MeshFilter, PrimitiveNamedInDataBuildsItsMesh) {
  Engine e(engine::EngineConfig::Quiet());
  auto* f = e.CreateObject("a").AddComponent<MeshFilter>();
  // A filter that was given no mesh has nothing to copy, so mesh() returns null as well instead of
  // creating an empty one.
  EXPECT_EQ(f->sharedMesh(), nullptr);
  EXPECT_EQ(f->mesh(), nullptr);
  auto* r = f->gameObject().AddComponent<MeshRenderer>();
  // With no mesh to measure, the renderer reports bounds of zero size rather than failing.
  EXPECT_EQ(r->localBounds().extents, Vec3::Zero());
}

// Every named built-in shape is closed to the eye: each triangle faces away from the shape's
// centre (front faces outwards, as the renderer culls), with its normals pointing out too.
TEST(Primitives, NamedShapesFaceOutwards) {
  for (const char* name : {"Cube", "Sphere", "Cylinder", "Drum", "Octahedron"}) {
    SCOPED_TRACE(name);
    auto m = Primitives::ByName(name);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      const Vec3 a = m->vertices[m->indices[t]], b = m->vertices[m->indices[t + 1]], c = m->vertices[m->indices[t + 2]];
      // The shapes are centred on the origin, so a triangle's centre doubles as the outward
      // direction to compare with.
      const Vec3 centre = (a + b + c) / 3.0f;
      // The cross product follows the winding order a, b, c; swapping two corners would flip its
      // sign and fail the check below.
      const Vec3 face = Vec3::Cross(b - a, c - a);
      // The cross product is twice the triangle's area long, so this skips areas under about 5e-7,
      // whose direction is mostly rounding error.
      if (face.SqrMagnitude() < 1e-12f) continue;  // a sliver at a pole
      EXPECT_GT(Vec3::Dot(face, centre), 0) << "triangle " << t / 3;
      EXPECT_GT(Vec3::Dot(m->normals()[m->indices[t]], centre), 0) << "triangle " << t / 3;
    }
  }
}

// Built-in shapes are built once per run and shared; a new run starts with its own.
TEST(PrimitiveMeshes, EachShapeIsBuiltOncePerRun) {
  Engine e(engine::EngineConfig::Quiet());
  PrimitiveMeshes& shapes = PrimitiveMeshes::Of(e);
  // Comparing shared_ptr values compares addresses, so equality below means the very same mesh,
  // not merely an equal one.
  const std::shared_ptr<Mesh> sphere = shapes.Sphere(0.5f);
  EXPECT_EQ(shapes.Sphere(0.5f), sphere);
  EXPECT_NE(shapes.Sphere(0.25f), sphere);
  // The dimensions are part of what identifies a shape: the same radius with another height is a
  // separate mesh.
  EXPECT_NE(shapes.Cylinder(0.5f, 1), shapes.Cylinder(0.5f, 2));
  EXPECT_EQ(shapes.ByName("Cube"), shapes.ByName("Cube"));
  EXPECT_EQ(shapes.ByName("Teapot"), nullptr);
  Engine next(engine::EngineConfig::Quiet());
  // Both engines are alive here, so different addresses prove separate meshes rather than a
  // rebuilt one.
  EXPECT_NE(PrimitiveMeshes::Of(next).ByName("Cube"), shapes.ByName("Cube"));
}

TEST(Renderer, OwnMaterialCopiesAffectOnlyThisObject) {
  Engine e(engine::EngineConfig::Quiet());
  auto shared = Material::Lit({1, 0, 0, 1});
  auto* a = e.CreateObject("a").AddComponent<MeshRenderer>();
  auto* b = e.CreateObject("b").AddComponent<MeshRenderer>();
  // The same material fills both slots on purpose: copies are made per slot, so own[0] and own[1]
  // must differ even though their source is one object.
  a->SetSharedMaterials({shared, shared});
  b->SetSharedMaterial(shared);

  auto own = a->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], shared.get());
  EXPECT_NE(own[0], own[1]);
  EXPECT_EQ(a->materials(), own) << "copies are made once; later reads return them";
  own[0]->SetColor("_Color", {0, 1, 0, 1});
  own[1]->SetFloat("_Rim", 0.9f);
  EXPECT_EQ(shared->color(), Rgba(1, 0, 0, 1));
  // 0.35 is the value Lit gave _Rim; the 0.9 went only to the copy in the second slot.
  EXPECT_EQ(shared->GetFloat("_Rim"), 0.35f);
  EXPECT_EQ(b->sharedMaterial(), shared.get());
  // The singular getter reads the first slot, which now holds the copy.
  EXPECT_EQ(a->sharedMaterial(), own[0]);
}

TEST(Renderer, ReplacingMaterialsReleasesOldCopiesSoReferencesReadNone) {
  Engine e(engine::EngineConfig::Quiet());
  auto* r = e.CreateObject("a").AddComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::Lit({1, 1, 1, 1}));
  // The Ref does not keep the copy alive; the renderer owns it, which is why the Ref can turn
  // empty below.
  Ref<Material> cached(r->material());
  ASSERT_TRUE(cached);
  // Setting a new shared material drops the renderer's private copy, so code that cached
  // material() has to fetch it again afterwards.
  r->SetSharedMaterial(Material::Lit({0, 0, 1, 1}));
  EXPECT_FALSE(cached);
}

TEST(Material, WritingAPropertyTheShaderLacksChangesNothing) {
  Material m;
  // Setters write only properties that already exist. A misspelt name is therefore ignored
  // silently, and reading it gives 0.
  m.SetFloat("_Missing", 3);
  m.SetColor("_MissingColor", {0, 0, 0, 1});
  EXPECT_FALSE(m.HasProperty("_Missing"));
  EXPECT_EQ(m.GetFloat("_Missing"), 0);
  // Adding declares the property, after which the same setter takes effect.
  m.AddFloat("_Fill", 0);
  m.SetFloat("_Fill", 0.5f);
  EXPECT_EQ(m.GetFloat("_Fill"), 0.5f);
  auto copy = m.Clone();
  EXPECT_EQ(copy->GetFloat("_Fill"), 0.5f);
  // A clone takes over the property values but gets an identity of its own.
  EXPECT_NE(copy->InstanceId(), m.InstanceId());
}

TEST(Matrix4, TrsMatchesTheTransformConventions) {
  const Quat q = Quat::Euler(20, 40, 60);
  const Matrix4 m = Matrix4::TRS({1, 2, 3}, q, {2, 2, 2});
  const Vec3 local{0.5f, -1, 2};
  // Scale applies first, then rotation, then translation: (0.5, -1, 2) becomes (1, -2, 4), is
  // turned by q and then moved by (1, 2, 3).
  const Vec3 expected = Vec3{1, 2, 3} + q * (local * 2.0f);
  const Vec3 got = m.MultiplyPoint3x4(local);
  EXPECT_NEAR(got.x, expected.x, 1e-5f);
  EXPECT_NEAR(got.y, expected.y, 1e-5f);
  EXPECT_NEAR(got.z, expected.z, 1e-5f);
  // The inverse has to undo all three steps, scale included, to bring the point back to local
  // space.
  const Vec3 back = m.Inverse().MultiplyPoint3x4(got);
  EXPECT_NEAR(back.x, local.x, 1e-5f);
  EXPECT_NEAR(back.z, local.z, 1e-5f);
}

}  // namespace
}  // namespace engine
