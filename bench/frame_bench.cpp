// Frame time of a filled level, headless: the whole main loop (physics steps, hooks,
// tweens, visibility) over a field of fish and landed roe, at 1, 10, 50 and 200 fish and
// 0, 500 and 2,000 roe. The cost should grow in proportion to what the field holds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/io/FileIO.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/data/LayerMatrixReader.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/sandbox/StressField.h"

namespace {

void BM_StressFrame(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig::Quiet());
  engine::InstallHeadlessRuntime(e);
  auto content = engine::Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  std::string error;
  auto* fish = dynamic_cast<engine::ObjectTemplate*>(content->LoadAsset("ObjectTemplate", "Fish", error));
  auto* roe = dynamic_cast<engine::ObjectTemplate*>(content->LoadAsset("ObjectTemplate", "Roe0", error));
  if (!fish || !roe) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int fishCount = static_cast<int>(state.range(0)), roeCount = static_cast<int>(state.range(1));
  e.scenes().codeScenes().Register("Field", [&](engine::Scene& scene, engine::Engine& eng) {
    auto& cam = eng.CreateObject("Main Camera", &scene);
    cam.SetTag(engine::Camera::kMainCameraTag);
    cam.transform().SetPosition({28, 45, -55});
    cam.transform().SetRotation(engine::Quat::Euler(45, 0, 0));
    cam.AddComponent<engine::Camera>()->fieldOfView = 60;
    auto& o = eng.CreateObject("Field", &scene);
    eng.HoldConstruction();
    auto* field = o.AddComponent<StressField>();
    field->fish = engine::Ref<engine::ObjectTemplate>(fish);
    field->roe = engine::Ref<engine::ObjectTemplate>(roe);
    field->fishCount = fishCount;
    field->roeCount = roeCount;
    eng.ReleaseConstruction();
  });
  // The layers that meet, as the "Stress" scene file says.
  engine::Json stress;
  std::array<uint32_t, 32> layers{};
  if (!engine::json::Parse(engine::fileio::ReadText(RR_SOURCE_DIR "/data/scenes/Stress.json").value_or(""), stress,
                           error, true) ||
      !engine::LayerMatrixReader::Read(stress[engine::LayerMatrixReader::kKey], layers, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  e.physics()->SetLayersThatMeet(layers);
  e.scenes().LoadScene("Field");
  for (int i = 0; i < 60; ++i) e.RunFrame(1.0f / 30.0f);  // loaded and settled
  for (auto _ : state) e.RunFrame(1.0f / 30.0f);
  state.counters["components"] = static_cast<double>(e.components().size());
}
BENCHMARK(BM_StressFrame)
    ->ArgNames({"fish", "roe"})
    ->ArgsProduct({{1, 10, 50, 200}, {0, 500, 2000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
