// The tween update: many running float tweens (each writing its value through its update
// callback, restarted when it ends so all stay running), jump tweens, and delayed calls.
// Each reports the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"

namespace {

// One simulated frame of 1/30 s, passed as both arguments of Update in each benchmark here.
constexpr float kFrame = 1 / 30.0f;

// Runs warm-up frames, then the measured ones, and reports allocations per frame.
template <class Frame>
void Measure(benchmark::State& state, engine::TweenManager& tweens, Frame&& frame) {
  // With 1/30 s per frame, 300 warm-up frames cover 10 s of tween time. The longest float tween
  // lasts 3 s, so each slot has restarted several times and containers have had time to grow
  // before counting starts.
  for (int i = 0; i < 300; ++i) frame();
  // Read after the warm-up, so that allocations made by setup and early growth stay out of the
  // figure.
  uint64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  double allocations = static_cast<double>(bench::AllocationCount() - before);
  // The guard keeps the counter at 0 instead of dividing by zero when no frame was measured.
  state.counters["allocs_per_frame"] = frames ? allocations / static_cast<double>(frames) : 0;
  state.counters["running"] = static_cast<double>(tweens.ActiveCount());
  // The rate flag multiplies the tween count by the iterations and divides by the elapsed time;
  // the invert flag turns that into seconds per tween. A 50 µs frame with 1000 tweens gives 5e-8
  // s, printed with an SI suffix as 50n.
  state.counters["per_tween_ns"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// The callbacks keep `this` and pointers into `values`, so the field must not move, nor the vector
// reallocate, while tweens run. The fixed seed makes runs of one build draw the same durations.
struct FloatField {
  engine::TweenManager* tweens = nullptr;
  std::vector<float> values;
  std::mt19937 rng{42};
  std::uniform_real_distribution<float> duration{0.5f, 3.0f};

  // Completion calls Start again for the same index with a freshly drawn duration. This keeps one
  // tween per slot running and spreads the restarts over many frames instead of bunching them into
  // one.
  void Start(int i) {
    float* slot = &values[static_cast<size_t>(i)];
    tweens->Float(0, 1, duration(rng), [slot](float v) { *slot = v; })
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this, i] { Start(i); });
  }
};

void BM_FloatTweens(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig::Quiet());
  FloatField field;
  field.tweens = &engine::TweenManager::Of(e);
  const int n = static_cast<int>(state.range(0));
  // Sized before the first Start, which takes the address of its element.
  field.values.assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i) field.Start(i);
  Measure(state, *field.tweens, [&] { field.tweens->Update(kFrame, kFrame); });
  // Makes the written values observable, so that the compiler cannot drop the work that produces
  // them.
  benchmark::DoNotOptimize(field.values.data());
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same update without the churn of restarts: endless loops.
void BM_FloatTweensLooping(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig::Quiet());
  auto& tweens = engine::TweenManager::Of(e);
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> duration(0.5f, 3.0f);
  for (int i = 0; i < n; ++i) {
    float* slot = &values[static_cast<size_t>(i)];
    // The callback holds a raw pointer into `values`, which was given its full size before this
    // loop and isn't resized afterwards.
    tweens.Float(0, 1, duration(rng), [slot](float v) { *slot = v; }).SetLoops(-1);
  }
  Measure(state, tweens, [&] { tweens.Update(kFrame, kFrame); });
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweensLooping)->Arg(10000)->Unit(benchmark::kMicrosecond);

// As with the float field, the completion callback captures `this`, so the object has to stay in
// place while its tweens run. `targets` must hold an entry for every index passed to Start.
struct JumpField {
  engine::TweenManager* tweens = nullptr;
  std::vector<engine::Transform*> targets;
  std::mt19937 rng{7};
  std::uniform_real_distribution<float> spot{-5, 5};

  // Each completed jump starts another on the same transform, toward a new random spot with x and
  // z between -5 and 5 and y at 0.
  void Start(int i) {
    engine::Transform& t = *targets[static_cast<size_t>(i)];
    tweens->Jump(t, {spot(rng), 0, spot(rng)}, 3, 2, 1.5f, false)
        .SetEase(engine::Ease::Flash)
        .OnComplete([this, i] { Start(i); });
  }
};

void BM_JumpTweens(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig::Quiet());
  JumpField field;
  field.tweens = &engine::TweenManager::Of(e);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) field.targets.push_back(&e.CreateObject("roe").transform());
  for (int i = 0; i < n; ++i) field.Start(i);
  Measure(state, *field.tweens, [&] { field.tweens->Update(kFrame, kFrame); });
}
BENCHMARK(BM_JumpTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Creating and completing delayed calls: `range` calls made and fired per frame.
void BM_DelayedCalls(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig::Quiet());
  auto& tweens = engine::TweenManager::Of(e);
  const int n = static_cast<int>(state.range(0));
  int64_t fired = 0;
  // Creation is part of the measured frame, so per_tween_ns covers making a call as well as firing
  // it. The running counter is read after the last Update and shows what is still pending then.
  Measure(state, tweens, [&] {
    for (int i = 0; i < n; ++i) tweens.DelayedCall(0, [&fired] { ++fired; });
    tweens.Update(kFrame, kFrame);
  });
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayedCalls)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
