// The visibility pass of a headless frame: the world boxes of many renderers against the
// camera. Sizes: the level (about 300 renderers, some 30 of them moving each frame, as the
// fisherman's parts do) and the stress scene (200 fish and 2,000 roe: 2,200 renderers);
// with the camera still or following.
#include <benchmark/benchmark.h>

#include <vector>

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
  const int moving = static_cast<int>(state.range(1));
  const bool cameraFollows = state.range(2) != 0;
  // The moving ones hang under one parent, as the parts of the fisherman do.
  auto& walker = e.CreateObject("walker");
  for (int i = 0; i < count; ++i) {
    auto& o = e.CreateObject("r");
    // Half of them in view, half far to the side.
    o.transform().SetPosition({float(i % 20) - 10 + (i % 2 ? 500.0f : 0.0f), 0, float(i / 20)});
    if (i < moving) o.transform().SetParent(&walker.transform(), true);
    o.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    o.AddComponent<engine::MeshRenderer>();
  }
  render.UpdateVisibility();
  render.Render();
  const uint64_t before = bench::AllocationCount();
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    if (moving > 0) walker.transform().SetPosition({t, 0, 0});
    if (cameraFollows) cam.transform().SetPosition({t, 11, -10});
    render.UpdateVisibility();
    render.Render();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_HeadlessVisibility)
    ->ArgNames({"renderers", "moving", "camera"})
    ->Args({300, 0, 0})
    ->Args({300, 30, 0})
    ->Args({300, 30, 1})
    ->Args({2200, 0, 0})
    ->Args({2200, 30, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
