// One grinding step of the fish mesh: the spring step, the upload of the vertices with
// their bounds, one press and the normals a window reads, on the mesh the game builds
// for its fish. The anchor is the same step written plainly, one vertex at a time, with
// the engine's general normals and bounds; the portable loops run beside the vector ones
// (AVX2 natively, SIMD128 in the browser's build under node).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"
#include "game/fish/Deformable.h"
#include "game/fish/FishMeshBuilder.h"
#include "game/fish/VertexKernels.h"
#include "support/AllocationCounter.h"

namespace {

struct FishFixture {
  engine::Engine engine{[] {
    engine::EngineConfig c;
    c.consoleLog = false;
    return c;
  }()};
  std::shared_ptr<engine::Mesh> mesh = FishMeshBuilder::Build();  // lent to the filter, as a mesh asset
  Deformable* deformable = nullptr;

  explicit FishFixture(const VertexKernels& kernels = VertexKernels::Active()) {
    auto& fish = engine.CreateObject("Fish");
    fish.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh.get());
    deformable = fish.AddComponent<Deformable>();
    deformable->forceMultiplier = 1;
    deformable->UseKernels(kernels);
  }
};

void GrindingStep(benchmark::State& state, const VertexKernels& kernels) {
  FishFixture f(kernels);
  Deformable& d = *f.deformable;
  engine::Vec3 press{0.05f, 0.4f, 0.1f};
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    d.Execute();
    d.AddDeformingForce(press, 2.0f);
    benchmark::DoNotOptimize(d.deformingMesh()->normals().data());  // the window's read of them
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / state.iterations());
  state.counters["vertices"] = d.vertexCount();
  state.counters["triangles"] = static_cast<double>(d.deformingMesh()->indices.size() / 3);
}
void BM_GrindingStep(benchmark::State& state) {
  GrindingStep(state, VertexKernels::Active());
  state.SetLabel(VertexKernels::Active().name);
}
BENCHMARK(BM_GrindingStep);

// The AVX2 loops on a processor whose best are the AVX-512 ones.
void BM_GrindingStep_Avx2(benchmark::State& state) {
  if (!VertexKernels::Avx2()) return state.SkipWithError("no AVX2 loops on this processor or build");
  GrindingStep(state, *VertexKernels::Avx2());
}
BENCHMARK(BM_GrindingStep_Avx2);

void BM_GrindingStep_Simd128(benchmark::State& state) {
  if (!VertexKernels::Simd128()) return state.SkipWithError("no SIMD128 loops in this build");
  GrindingStep(state, *VertexKernels::Simd128());
}
BENCHMARK(BM_GrindingStep_Simd128);

void BM_GrindingStep_Portable(benchmark::State& state) { GrindingStep(state, VertexKernels::Portable()); }
BENCHMARK(BM_GrindingStep_Portable);

// The same step in a run that draws nothing: nobody reads the normals, so none are made.
void BM_GrindingStep_Headless(benchmark::State& state) {
  FishFixture f;
  for (auto _ : state) {
    f.deformable->Execute();
    f.deformable->AddDeformingForce({0.05f, 0.4f, 0.1f}, 2.0f);
  }
}
BENCHMARK(BM_GrindingStep_Headless);

// The anchor: the step as written for one vertex at a time, on arrays of vectors.
struct PlainDeformable {
  std::shared_ptr<engine::Mesh> mesh = FishMeshBuilder::Build();
  std::vector<engine::Vec3> rest = mesh->vertices, displaced = rest, velocity{rest.size()};
  float springForce = 20, damping = 5, uniformScale = 1, dt = 0.02f;

  void Execute() {
    for (size_t i = 0; i < rest.size(); ++i) {
      engine::Vec3 v = velocity[i];
      engine::Vec3 d = (displaced[i] - rest[i]) * uniformScale;
      v = v - d * springForce * dt;
      v = v * (1 - damping * dt);
      velocity[i] = v;
      displaced[i] = displaced[i] + v * (dt / uniformScale);
    }
    mesh->vertices = displaced;
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
  }
  void AddDeformingForce(engine::Vec3 p, float force) {
    for (size_t i = 0; i < rest.size(); ++i) {
      engine::Vec3 d = (displaced[i] - p) * uniformScale;
      float a = force / (1 + d.SqrMagnitude());
      velocity[i] = velocity[i] + d.Normalized() * (dt * a);
    }
  }
};

void BM_GrindingStep_PlainAnchor(benchmark::State& state) {
  PlainDeformable d;
  for (auto _ : state) {
    d.Execute();
    d.AddDeformingForce({0.05f, 0.4f, 0.1f}, 2.0f);
    benchmark::DoNotOptimize(d.mesh->normals().data());
  }
}
BENCHMARK(BM_GrindingStep_PlainAnchor);

// The parts on their own, to show where the time goes.
void BM_SpringStep(benchmark::State& state) {
  FishFixture f;
  for (auto _ : state) f.deformable->UpdateVertices();
}
BENCHMARK(BM_SpringStep);

// The spring step as the roller drives it: one press waiting, applied in the same pass.
void BM_PressedSpringStep(benchmark::State& state) {
  FishFixture f;
  for (auto _ : state) {
    f.deformable->AddDeformingForce({0.05f, 0.4f, 0.1f}, 2.0f);
    f.deformable->UpdateVertices();
  }
}
BENCHMARK(BM_PressedSpringStep);

void BM_Press(benchmark::State& state) {
  FishFixture f;
  for (auto _ : state) f.deformable->AddDeformingForce({0.05f, 0.4f, 0.1f}, 2.0f);
}
BENCHMARK(BM_Press);

void BM_Normals(benchmark::State& state) {
  FishFixture f;
  for (auto _ : state) {
    f.deformable->UpdateMesh();
    f.deformable->RefreshNormals();
  }
}
BENCHMARK(BM_Normals);

// The engine's general normal recalculation on the same mesh, for comparison.
void BM_ScalarNormals(benchmark::State& state) {
  FishFixture f;
  for (auto _ : state) f.deformable->deformingMesh()->RecalculateNormals();
}
BENCHMARK(BM_ScalarNormals);

}  // namespace

BENCHMARK_MAIN();
