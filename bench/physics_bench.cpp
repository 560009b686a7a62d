// One physics step of a level-sized scene: 10 static fish-sized meshes (about 3,000
// vertices each), one kinematic capsule pressing one of them along a circle (or circling
// away from them, to show the cost of the press itself), 30 trigger
// volumes (some on the capsule's path); and the cost of rebuilding or refitting one mesh
// collider of about 3,000 vertices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// A gently rolling square grid: (cells + 1)^2 vertices, 2 x cells^2 triangles.
std::shared_ptr<Mesh> Hill(int cells, float size) {
  auto mesh = std::make_shared<Mesh>();
  const int n = cells + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float x = -size / 2 + size * static_cast<float>(i) / static_cast<float>(cells);
      float z = -size / 2 + size * static_cast<float>(j) / static_cast<float>(cells);
      mesh->vertices.push_back({x, 0.1f * std::sin(3 * x) * std::cos(3 * z), z});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      auto v = static_cast<uint32_t>(j * n + i), row = static_cast<uint32_t>(n);
      mesh->indices.insert(mesh->indices.end(), {v, v + row, v + 1, v + 1, v + row, v + row + 1});
    }
  return mesh;
}

constexpr int kCells = 54;  // 55 x 55 = 3,025 vertices

void BM_PhysicsStepLevel(benchmark::State& state) {
  Engine e(engine::EngineConfig::Quiet());
  PhysicsWorld& world = PhysicsWorld::Install(e);
  for (int m = 0; m < 10; ++m) {
    SceneObject& fish = e.CreateObject("fish");
    fish.transform().SetPosition({static_cast<float>(m % 5) * 6, 0, static_cast<float>(m / 5) * 6});
    fish.AddComponent<MeshCollider>()->SetMesh(Hill(kCells, 4));
  }
  for (int t = 0; t < 30; ++t) {
    SceneObject& zone = e.CreateObject("zone");
    float a = static_cast<float>(t) * 0.7f;
    zone.transform().SetPosition({std::cos(a) * (t < 6 ? 1.0f : 12.0f), 0.5f, std::sin(a) * (t < 6 ? 1.0f : 12.0f)});
    auto* box = zone.AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({1, 1, 1});
  }
  SceneObject& roller = e.CreateObject("roller");
  auto* rb = roller.AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  auto* capsule = roller.AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.2f);

  // range(0) 0: the roller circles on open ground, away from every mesh.
  const float offset = state.range(0) ? 0.0f : -20.0f;
  float angle = 0;
  auto step = [&] {
    angle += 0.05f;
    rb->MovePosition({offset + std::cos(angle), 0.52f, std::sin(angle)});
    world.Step(0.02f);
  };
  for (int i = 0; i < 200; ++i) step();
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  state.counters["allocs_per_step"] = steps ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(steps) : 0;
  state.counters["colliders"] = world.colliderCount();
}
BENCHMARK(BM_PhysicsStepLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

struct OneMesh {
  Engine e{engine::EngineConfig::Quiet()};
  PhysicsWorld& world = PhysicsWorld::Install(e);
  MeshCollider* collider = e.CreateObject("fish").AddComponent<MeshCollider>();
};

// A new topology every time (alternating two grids): the full build.
void BM_MeshColliderRebuild(benchmark::State& state) {
  OneMesh s;
  std::shared_ptr<Mesh> meshes[] = {Hill(kCells, 4), Hill(kCells - 1, 4)};
  int i = 0;
  for (auto _ : state) s.collider->SetMesh(meshes[i++ & 1]);
  state.counters["vertices"] = static_cast<double>(meshes[0]->vertices.size());
}
BENCHMARK(BM_MeshColliderRebuild)->Unit(benchmark::kMicrosecond);

// The same triangles with moved vertices, as a deforming fish assigns its mesh again:
// a dent of about `range(0)` vertices around the mesh's middle (all of them at 3025).
void BM_MeshColliderRefit(benchmark::State& state) {
  OneMesh s;
  std::shared_ptr<Mesh> mesh = Hill(kCells, 4);
  s.collider->SetMesh(mesh);
  std::vector<size_t> dent;
  for (size_t i = 0; i < mesh->vertices.size(); ++i) dent.push_back(i);
  std::sort(dent.begin(), dent.end(), [&](size_t a, size_t b) {
    return mesh->vertices[a].SqrMagnitude() < mesh->vertices[b].SqrMagnitude();
  });
  dent.resize(std::min(dent.size(), static_cast<size_t>(state.range(0))));
  float t = 0;
  const uint64_t before = bench::AllocationCount();
  int64_t n = 0;
  for (auto _ : state) {
    t += 0.01f;
    for (size_t i : dent) mesh->vertices[i].y = 0.05f * std::sin(t + static_cast<float>(i));
    s.collider->SetMesh(mesh);
    ++n;
  }
  state.counters["allocs_per_refit"] = n ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(n) : 0;
}
BENCHMARK(BM_MeshColliderRefit)->Arg(1)->Arg(300)->Arg(3025)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
