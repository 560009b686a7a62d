// The per-frame cost of the audio system with many sounds playing and scheduled, and of
// the scripted input source during a drag.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInputSource.h"

namespace {

void BM_AudioSystemFrame(benchmark::State& state) {
  engine::Engine engine(engine::EngineConfig::Quiet());
  auto& audio = engine::AudioSystem::Install(engine, engine::AudioBackend::Silent);
  auto clip = engine::AudioClip::FromSamples("tone", std::vector<int16_t>(22050, 100), 1, 22050);
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = engine.CreateObject("speaker").AddComponent<engine::AudioSource>();
    s->SetClip(clip.get());
    // Looping keeps the playing half from running out, so the load stays the same across
    // iterations.
    s->SetLoop(true);
    // Even-numbered sources are scheduled a billion seconds ahead, so they stay pending for the
    // whole measurement; with 16 sources, 8 play and 8 wait.
    if (i % 2) s->Play(); else s->PlayDelayed(1e9f);
  }
  for (auto _ : state) audio.Update(1.0f / 30);
  // Counts one item per source and frame, so the rates for 16 and 256 sources compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioSystemFrame)->Arg(16)->Arg(256);

void BM_ScriptedInputFrame(benchmark::State& state) {
  engine::Engine engine(engine::EngineConfig::Quiet());
  engine::ScriptedInputSource source(engine);
  // The script is built before the timed loop, so only BeginFrame is measured.
  source.Press(engine::InputTime::Frame(1), {0, 0})
      .Drag(engine::InputTime::Frame(1), engine::InputTime::Frame(1'000'000), {500, 900});
  for (auto _ : state) benchmark::DoNotOptimize(source.BeginFrame());
}
BENCHMARK(BM_ScriptedInputFrame);

}  // namespace
BENCHMARK_MAIN();
