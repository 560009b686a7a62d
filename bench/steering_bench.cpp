// The scripted player's steering on the shipped Level 1 with every plot open: measuring the
// walk area (once per level load and plot bought in the game), bringing it up to date while
// nothing changed, a path across the level, and a frame of steering, the stick's direction toward the objective with the probes of his walk
// limits, followed by the move those limits allow.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

#include "tools/autoplay/Steering.h"
#include "engine/core/Engine.h"
#include "engine/data/Content.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/economy/Land.h"
#include "game/player/Fisherman.h"
#include "game/player/WalkArea.h"
#include "game/player/WalkLimits.h"

namespace {

using engine::Vec3;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct ShippedLevel {
  engine::Engine e{engine::EngineConfig::Quiet()};
  Fisherman* fisherman = nullptr;
  QuendoLibrary::WalkLimits* limits = nullptr;
  Vec3 start{}, far{};  // where he starts, and the plot farthest from there

  ShippedLevel() {
    engine::InstallHeadlessRuntime(e);
    engine::Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    e.scenes().LoadScene("Base");
    for (int i = 0; i < 30 && !e.FindObjectOfType<Fisherman>(); ++i) e.RunFrame(1.0f / 30.0f);
    for (Land* land : e.FindObjectsOfType<Land>(true)) {
      if (land->brain) land->brain->isUnlocked = true;
      land->Open(true);
    }
    for (int i = 0; i < 90; ++i) e.RunFrame(1.0f / 30.0f);  // the plots rise into place
    fisherman = e.FindObjectOfType<Fisherman>();
    if (!fisherman) return;
    limits = fisherman->GetComponent<QuendoLibrary::WalkLimits>();
    start = far = fisherman->transform().position();
    for (Land* land : e.FindObjectsOfType<Land>())
      if (Flat(land->transform().position(), start) > Flat(far, start)) far = land->transform().position();
  }
  bool ok() const { return limits != nullptr; }
};

// An area of its own each time, so that every cell is measured.
void BM_WalkAreaMeasure(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  for (auto _ : state) {
    QuendoLibrary::WalkArea area;
    area.Update(*level.limits);
    benchmark::DoNotOptimize(area.built());
  }
}
BENCHMARK(BM_WalkAreaMeasure)->Unit(benchmark::kMillisecond);

// The area brought up to date while nothing changed: what the objective arrow pays a frame.
void BM_WalkAreaUnchanged(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  QuendoLibrary::WalkArea area;
  area.Update(*level.limits);
  for (auto _ : state) benchmark::DoNotOptimize(area.Update(*level.limits));
}
BENCHMARK(BM_WalkAreaUnchanged)->Unit(benchmark::kNanosecond);

void BM_WalkAreaPath(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  QuendoLibrary::WalkArea area;
  area.Update(*level.limits);
  size_t points = 0;
  for (auto _ : state) points = area.Path(level.start, level.far).size();
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_WalkAreaPath)->Unit(benchmark::kMicrosecond);

// He walks from the start to the far plot and back, one frame of steering and one limited
// step of 9 cm per iteration; the area is measured before the timing starts.
void BM_SteeringFrame(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  tools::Steering steering(level.e);
  engine::Transform& body = level.fisherman->transform();
  Vec3 target = level.far, other = level.start;
  auto frame = [&] {
    const std::optional<engine::Vec2> stick = steering.Toward(*level.fisherman, target);
    const Vec3 at = body.position();
    const Vec3 step = stick ? Vec3(stick->x, 0, stick->y) * 0.09f : Vec3{};
    body.SetPosition(level.limits->LimitMove(at, at + step));
    if (!stick || Flat(body.position(), target) < 0.6f) std::swap(target, other);
  };
  for (int i = 0; i < 10; ++i) frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_SteeringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
