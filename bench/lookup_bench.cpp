// Finding components by type in a filled level: the engine's per-type lists against the
// anchor, a scan of every component with a cast (what lookups did before the lists).
// Arguments: components of other types, components of the looked-up type.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace {

// A spread of unrelated component types, as a level holds (renderers, colliders, ...).
template <int N>
class Filler : public engine::Component {};
class Wanted : public engine::Component {};

struct Level {
  engine::Engine e{engine::EngineConfig::Quiet()};
  Level(int others, int wanted) {
    for (int i = 0; i < others; ++i) {
      auto& o = e.CreateObject("o");
      switch (i % 4) {
        case 0: o.AddComponent<Filler<0>>(); break;
        case 1: o.AddComponent<Filler<1>>(); break;
        case 2: o.AddComponent<Filler<2>>(); break;
        default: o.AddComponent<Filler<3>>(); break;
      }
      // The wanted ones are spread through the level, the last one near the end.
      if (wanted > 0 && i % (others / wanted + 1) == 0) o.AddComponent<Wanted>();
    }
    auto& cam = e.CreateObject("Main Camera");
    cam.SetTag(engine::Camera::kMainCameraTag);
    cam.AddComponent<engine::Camera>();
  }
};

template <class T>
std::vector<T*> ScanAll(const engine::Engine& e) {
  std::vector<T*> out;
  for (engine::Component* c : e.components())
    if (c && c->isActiveAndEnabled())
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

void BM_FindObjectsOfType(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(level.e.FindObjectsOfType<Wanted>());
}
void BM_FindObjectsOfType_ScanAnchor(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(ScanAll<Wanted>(level.e));
}

// Iterating the list in place: what the scripted player does each frame.
void BM_ComponentsOfType(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    int n = 0;
    for (Wanted* w : level.e.ComponentsOfType<Wanted>()) n += w->isActiveAndEnabled();
    benchmark::DoNotOptimize(n);
  }
}

// The main camera, looked up twice a frame by every label that follows a world object.
void BM_CameraFindMain(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::FindMain(level.e));
}
void BM_CameraFindMain_ScanAnchor(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) {
    engine::Camera* found = nullptr;
    for (engine::Component* c : level.e.components()) {
      auto* cam = dynamic_cast<engine::Camera*>(c);
      if (cam && cam->isActiveAndEnabled() && cam->CompareTag(engine::Camera::kMainCameraTag)) {
        found = cam;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int others : {1000, 10000})
    for (int wanted : {1, 100}) b->Args({others, wanted});
}
BENCHMARK(BM_FindObjectsOfType)->Apply(Sizes);
BENCHMARK(BM_FindObjectsOfType_ScanAnchor)->Apply(Sizes);
BENCHMARK(BM_ComponentsOfType)->Apply(Sizes);
BENCHMARK(BM_CameraFindMain)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CameraFindMain_ScanAnchor)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
