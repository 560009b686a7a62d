// One grinding step of the fish mesh: the spring step, one press and the normals the
// renderer reads, on the mesh the game builds for its fish.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"
#include "game/fish/Deformable.h"
#include "game/fish/FishMeshBuilder.h"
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

  FishFixture() {
    auto& fish = engine.CreateObject("Fish");
    fish.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh.get());
    deformable = fish.AddComponent<Deformable>();
    deformable->forceMultiplier = 1;
  }
};

void BM_GrindingStep(benchmark::State& state) {
  FishFixture f;
  Deformable& d = *f.deformable;
  engine::Vec3 press{0.05f, 0.4f, 0.1f};
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    d.Execute();
    d.AddDeformingForce(press, 2.0f);
    d.RefreshNormals();
    benchmark::DoNotOptimize(d.deformingMesh()->normals.data());
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / state.iterations());
  state.counters["vertices"] = d.vertexCount();
  state.counters["triangles"] = static_cast<double>(d.deformingMesh()->indices.size() / 3);
}
BENCHMARK(BM_GrindingStep);

// The parts on their own, to show where the time goes.
void BM_SpringStep(benchmark::State& state) {
  FishFixture f;
  for (auto _ : state) f.deformable->UpdateVertices();
}
BENCHMARK(BM_SpringStep);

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
