// The two builds of the grinding loops must dent a fish alike: the same positions,
// velocities and bounds bit for bit (a run must not depend on the processor), and the
// same normals up to the last bits. Presses wait for the next step; every read must see
// them already.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/Mesh.h"
#include "game/fish/FishMeshBuilder.h"
#include "game/fish/MeshNormals.h"
#include "game/fish/SpringMesh.h"
#include "game/fish/VertexKernels.h"

using engine::Vec3;

namespace {

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// A fish pressed like the roller does, with the given loops: one or several presses
// around each step, the spring's damping and scale away from their defaults.
struct Ground {
  std::shared_ptr<engine::Mesh> mesh = FishMeshBuilder::Build();
  SpringMesh springs;
  MeshNormals normals;
  std::vector<Vec3> written, shading;
  Vec3 lo, hi;

  explicit Ground(const VertexKernels& k) : written(mesh->vertices.size()), shading(mesh->vertices.size()) {
    springs.UseKernels(k);
    normals.UseKernels(k);
    springs.Reset(mesh->vertices);
    normals.Build(mesh->indices, mesh->vertices.size());
  }
  void Run(int steps) {
    for (int s = 0; s < steps; ++s) {
      springs.Step(20, 7, 1.5f, 0.02f);
      const int presses = s % 7 == 3 ? 6 : 1 + s % 2;  // six: more than wait at once
      for (int p = 0; p < presses; ++p)
        springs.AddForce({0.05f * float(p), 0.4f - 0.01f * float(s), 0.1f}, 3.0f, 1.5f, 0.02f);
    }
    springs.CopyDisplacedTo(written, lo, hi);
    normals.Compute(springs.displacedX(), springs.displacedY(), springs.displacedZ(), shading);
  }
};

TEST(VertexKernels, PortableAndAvx2BuildsDentAFishAlike) {
  const VertexKernels* avx2 = VertexKernels::Avx2();
  if (!avx2) GTEST_SKIP() << "this processor or build has no AVX2 loops";
  Ground portable(VertexKernels::Portable()), vector(*avx2);
  portable.Run(40);
  vector.Run(40);
  for (size_t i = 0; i < portable.written.size(); ++i) {
    ASSERT_TRUE(SameBits(portable.written[i], vector.written[i])) << "position of vertex " << i;
    ASSERT_TRUE(SameBits(portable.springs.Velocity(i), vector.springs.Velocity(i))) << "velocity of vertex " << i;
    ASSERT_NEAR((portable.shading[i] - vector.shading[i]).Magnitude(), 0.0f, 1e-5f) << "normal of vertex " << i;
  }
  EXPECT_TRUE(SameBits(portable.lo, vector.lo));
  EXPECT_TRUE(SameBits(portable.hi, vector.hi));
}

TEST(VertexKernels, BoundsOfTheUploadMatchTheMeshsOwnAndPressesShowInEveryRead) {
  for (const VertexKernels* k : {&VertexKernels::Portable(), VertexKernels::Avx2()}) {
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
  }
}

}  // namespace
