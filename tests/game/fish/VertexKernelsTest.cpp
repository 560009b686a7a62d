// Every build of the grinding loops must dent a fish as the portable one does: the same
// positions, velocities and bounds bit for bit (a run must not depend on the processor),
// and the same normals up to the last bits (the SIMD128 build's bit for bit too). Presses wait for the next step; every read must see
// them already.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "engine/render/Mesh.h"
#include "game/fish/FishMeshBuilder.h"
#include "game/fish/MeshNormals.h"
#include "game/fish/SpringMesh.h"
#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// A fish pressed like the roller does, with the given loops: one or several presses
// around each step, the spring's damping and scale away from their defaults, and the
// normals made every other step as the late frame makes them (taking the press that waits
// along, or, with `pressInWalk` off, leaving it to the next step).
struct Ground {
  std::shared_ptr<engine::Mesh> mesh = FishMeshBuilder::Build();
  SpringMesh springs;
  MeshNormals normals;
  std::vector<Vec3> written, shading;
  Vec3 lo, hi;
  bool pressInWalk = true;

  explicit Ground(const VertexKernels& k, float scale = 1.5f)
      : written(mesh->vertices.size()), shading(mesh->vertices.size()), scale_(scale) {
    springs.UseKernels(k);
    normals.UseKernels(k);
    springs.Reset(mesh->vertices);
    normals.Build(mesh->indices, mesh->vertices.size());
  }
  void Run(int steps) {
    for (int s = 0; s < steps; ++s) {
      springs.Step(20, 7, scale_, 0.02f, written, lo, hi);
      const int presses = s % 7 == 3 ? 6 : 1 + s % 2;  // six: more than wait at once
      for (int p = 0; p < presses; ++p)
        springs.AddForce({0.05f * float(p), 0.4f - 0.01f * float(s), 0.1f}, 3.0f, scale_, 0.02f);
      if (s % 2 == 1)
        normals.Compute(springs.displacedX(), springs.displacedY(), springs.displacedZ(), shading,
                        pressInWalk ? springs.TakeLastPress() : WaitingPress{});
    }
    normals.Compute(springs.displacedX(), springs.displacedY(), springs.displacedZ(), shading);
  }

 private:
  float scale_;
};

TEST(VertexKernels, PortableAndVectorBuildsDentAFishAlike) {
  if (!VertexKernels::Avx2() && !VertexKernels::Simd128()) GTEST_SKIP() << "this processor or build has no vector loops";
  for (const VertexKernels* wide : {VertexKernels::Avx2(), VertexKernels::Avx512(), VertexKernels::Simd128()}) {
    if (!wide) continue;
    const bool sameNormals = wide == VertexKernels::Simd128();
    for (float scale : {1.0f, 1.5f}) {  // the AVX2 step has a path of its own for a scale of 1
      SCOPED_TRACE(std::string(wide->name) + " at scale " + std::to_string(scale));
      Ground portable(VertexKernels::Portable(), scale), vector(*wide, scale), late(*wide, scale);
      late.pressInWalk = false;
      for (Ground* g : {&portable, &vector, &late}) g->Run(40);
      for (size_t i = 0; i < portable.written.size(); ++i) {
        ASSERT_TRUE(SameBits(portable.written[i], vector.written[i])) << "position of vertex " << i;
        ASSERT_TRUE(SameBits(portable.springs.Velocity(i), vector.springs.Velocity(i))) << "velocity of vertex " << i;
        ASSERT_TRUE(SameBits(late.springs.Velocity(i), vector.springs.Velocity(i))) << "press in the walk, vertex " << i;
        ASSERT_NEAR((portable.shading[i] - vector.shading[i]).Magnitude(), 0.0f, 1e-5f) << "normal of vertex " << i;
        if (sameNormals) {
          ASSERT_TRUE(SameBits(portable.shading[i], vector.shading[i])) << "normal of vertex " << i;
        }
      }
      EXPECT_TRUE(SameBits(portable.lo, vector.lo));
      EXPECT_TRUE(SameBits(portable.hi, vector.hi));
    }
  }
}

// A grid whose triangles list their lowest corner second or third, with a second layer over
// its first rows (two rings at a vertex), a repeat, a triangle outside the mesh, a fan around
// one vertex (a hub) and the last block part-full.
std::shared_ptr<engine::Mesh> Grid() {
  auto grid = std::make_shared<engine::Mesh>();
  const uint32_t w = 23, h = 25;
  for (uint32_t r = 0; r < h; ++r)
    for (uint32_t c = 0; c < w; ++c)
      grid->vertices.push_back({float(c) * 0.1f, 0.05f * std::sin(float(r * w + c)), float(r) * 0.1f});
  for (uint32_t r = 0; r + 1 < h; ++r) {
    for (uint32_t c = 0; c + 1 < w; ++c) {
      const uint32_t v = r * w + c;
      grid->indices.insert(grid->indices.end(), {v + w, v, v + 1});  // lowest second
    }
    for (uint32_t c = 0; c + 1 < w; ++c) {
      const uint32_t v = r * w + c;
      grid->indices.insert(grid->indices.end(), {v + 1, v + w + 1, v + w});  // lowest first
    }
    for (uint32_t c = 0; c + 1 < w && r < h / 3; ++c) {
      const uint32_t v = r * w + c;
      grid->indices.insert(grid->indices.end(), {v + 1, v + w + 1, v});  // lowest third: a second layer
    }
  }
  grid->indices.insert(grid->indices.end(), {0, 1, w, 5, 6, 9999});  // a repeat; one outside
  const uint32_t centre = static_cast<uint32_t>(grid->vertices.size());
  grid->vertices.push_back({1.2f, 0.4f, 0.4f});
  for (uint32_t c = 0; c + 1 < w; ++c) grid->indices.insert(grid->indices.end(), {c, c + 1, centre});
  return grid;
}

// Triangles picked at random among nearby vertices: open and closed fans of every size,
// triangles twice or back to back, corners repeated, vertices with no triangle at all.
std::shared_ptr<engine::Mesh> Soup(uint32_t seed) {
  auto soup = std::make_shared<engine::Mesh>();
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> at(-1.0f, 1.0f);
  const uint32_t vertices = 200 + seed % 50;
  for (uint32_t i = 0; i < vertices; ++i) soup->vertices.push_back({at(random), at(random), at(random)});
  for (int t = 0; t < 500; ++t) {
    const uint32_t a = static_cast<uint32_t>(random() % vertices);
    const uint32_t b = std::min<uint32_t>(vertices - 1, a + random() % 20);
    const uint32_t c = std::min<uint32_t>(vertices - 1, a + random() % 40);
    soup->indices.insert(soup->indices.end(), {a, b, c});
    if (t % 17 == 0) soup->indices.insert(soup->indices.end(), {a, b, c});
    if (t % 23 == 0) soup->indices.insert(soup->indices.end(), {a, c, b});
  }
  return soup;
}

// Normals of meshes that are not the fish, against the mesh's own general method, in every
// build: the grid (plain blocks, patches, extra rings) and a few soups (mostly gathered).
TEST(VertexKernels, NormalsOfOtherMeshesMatchTheGeneralMethod) {
  for (const auto& mesh : {Grid(), Soup(1), Soup(2), Soup(3)}) {
    engine::Mesh reference;
    reference.vertices = mesh->vertices;
    reference.indices = mesh->indices;
    reference.RecalculateNormals();
    for (const VertexKernels* k : {&VertexKernels::Portable(), VertexKernels::Avx2(), VertexKernels::Avx512(),
                                 VertexKernels::Simd128()}) {
      if (!k) continue;
      SCOPED_TRACE(std::string(k->name) + " on a mesh of " + std::to_string(mesh->vertices.size()) + " vertices");
      SpringMesh springs;
      springs.Reset(mesh->vertices);
      MeshNormals normals;
      normals.UseKernels(*k);
      normals.Build(mesh->indices, mesh->vertices.size());
      EXPECT_GT(normals.topology()->extraCount, 0u);
      std::vector<Vec3> out(mesh->vertices.size());
      normals.Compute(springs.displacedX(), springs.displacedY(), springs.displacedZ(), out);
      for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR((out[i] - reference.normals()[i]).Magnitude(), 0.0f, 1e-5f) << "vertex " << i;
    }
  }
  const auto grid = MeshNormals::Study(Grid()->indices, Grid()->vertices.size());
  EXPECT_GT(grid->plainBlocks(), 0u);
  EXPECT_GT(grid->patches.size(), 0u);
}

TEST(VertexKernels, BoundsOfTheUploadMatchTheMeshsOwnAndPressesShowInEveryRead) {
  for (const VertexKernels* k : {&VertexKernels::Portable(), VertexKernels::Avx2(), VertexKernels::Avx512(),
                                 VertexKernels::Simd128()}) {
    if (!k) continue;
    SCOPED_TRACE(k->name);
    Ground g(*k);
    g.Run(25);
    engine::Mesh copy;
    copy.vertices = g.written;
    copy.RecalculateBounds();
    const engine::Bounds b = engine::Bounds::FromMinMax(g.lo, g.hi);
    EXPECT_TRUE(SameBits(b.center, copy.bounds().center) && SameBits(b.extents, copy.bounds().extents));
    EXPECT_GT(g.hi.y - g.lo.y, 0.0f);

    // A press waiting for the next step is in the velocity read now, and in the step.
    SpringMesh now, later;
    for (SpringMesh* m : {&now, &later}) {
      m->UseKernels(*k);
      m->Reset(g.mesh->vertices);
    }
    now.AddForce({0, 0.3f, 0}, 2, 1, 0.02f);
    const Vec3 seen = now.Velocity(100);
    later.AddForce({0, 0.3f, 0}, 2, 1, 0.02f);
    later.SetVelocity(5, later.Velocity(5));  // a write applies what waits
    EXPECT_TRUE(SameBits(seen, later.Velocity(100)));
    EXPECT_GT(seen.Magnitude(), 0.0f);
    now.Step(20, 5, 1, 0.02f);
    later.Step(20, 5, 1, 0.02f);
    EXPECT_TRUE(SameBits(now.Displaced(100), later.Displaced(100)));

    // A press handed to normals that are asked for fewer vertices still reaches them all.
    MeshNormals normals;
    normals.UseKernels(*k);
    normals.Build(g.mesh->indices, g.mesh->vertices.size());
    std::vector<Vec3> few(10);
    now.AddForce({0, 0.3f, 0}, 2, 1, 0.02f);
    later.AddForce({0, 0.3f, 0}, 2, 1, 0.02f);
    normals.Compute(now.displacedX(), now.displacedY(), now.displacedZ(), few, now.TakeLastPress());
    EXPECT_TRUE(SameBits(now.Velocity(2900), later.Velocity(2900)));
  }
}

}  // namespace
