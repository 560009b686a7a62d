// The render step of a headless frame: visibility of many renderers against the camera.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "support/AllocationCounter.h"

namespace {

void BM_HeadlessVisibility(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig::Quiet());
  engine::RenderSystem& render = engine::RenderSystem::Install(e, std::make_unique<engine::HeadlessBackend>());
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag(engine::Camera::kMainCameraTag);
  cam.transform().SetPosition({0, 11, -10});
  cam.transform().LookAt({0, 0, 2});
  cam.AddComponent<engine::Camera>();
  auto mesh = engine::Primitives::Sphere(0.5f);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = e.CreateObject("r");
    // Half of them in view, half far to the side.
    o.transform().SetPosition({float(i % 20) - 10 + (i % 2 ? 500.0f : 0.0f), 0, float(i / 20)});
    o.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    o.AddComponent<engine::MeshRenderer>();
  }
  render.UpdateVisibility();
  render.Render();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    render.UpdateVisibility();
    render.Render();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_HeadlessVisibility)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
