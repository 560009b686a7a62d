// The arrow's choice of the next objective on the shipped Level 1 with every plot open (its
// fish, shops and plots, walked through the engine's per-type lists), once per frame in the
// game: what the guidance costs a frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/economy/Land.h"
#include "game/player/Fisherman.h"
#include "game/presentation/ObjectivePointer.h"
#include "support/AllocationCounter.h"

namespace {

struct ShippedLevel {
  engine::Engine e{engine::EngineConfig::Quiet()};
  Fisherman* fisherman = nullptr;

  ShippedLevel() {
    engine::InstallHeadlessRuntime(e);
    engine::Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    e.scenes().LoadScene("Base");
    for (int i = 0; i < 30 && !e.FindObjectOfType<Fisherman>(); ++i) e.RunFrame(1.0f / 30.0f);
    for (Land* land : e.FindObjectsOfType<Land>(true)) land->Open(true);
    e.RunFrame(1.0f / 30.0f);
    fisherman = e.FindObjectOfType<Fisherman>();
  }
};

void BM_ChooseObjective(benchmark::State& state) {
  ShippedLevel level;
  if (!level.fisherman) {
    state.SkipWithError("the shipped level did not load");
    return;
  }
  const engine::Vec3 at = level.fisherman->transform().position();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(QuendoLibrary::ObjectivePointer::Choose(level.e, at));
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChooseObjective)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
