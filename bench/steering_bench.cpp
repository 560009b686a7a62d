// The scripted player's steering on the shipped Level 1 with every plot open: measuring the
// walk map (once per level load and plot bought in the game) afresh, for colliders seen
// before and after one prop moved, a path across the level, and
// a frame of steering, the stick's direction toward the objective with the probes of his walk
// limits, followed by the move those limits allow.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

#include "app/Steering.h"
#include "app/WalkMap.h"
#include "engine/core/Engine.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/economy/Land.h"
#include "game/player/Fisherman.h"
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
  uint32_t floors() const { return static_cast<uint32_t>(limits->floorLayers); }
  uint32_t props() const { return static_cast<uint32_t>(limits->obstacleLayers); }
};

// A map of its own each time, so that every cell is measured.
void BM_WalkMapBuild(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  for (auto _ : state) {
    app::WalkMap map;
    map.Build(level.floors(), level.props());
    benchmark::DoNotOptimize(map.built());
  }
}
BENCHMARK(BM_WalkMapBuild)->Unit(benchmark::kMillisecond);

// The same map measured again for the same colliders, as when a level comes round again.
void BM_WalkMapBuildAgain(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  app::WalkMap map;
  map.Build(level.floors(), level.props());
  for (auto _ : state) map.Build(level.floors(), level.props());
}
BENCHMARK(BM_WalkMapBuildAgain)->Unit(benchmark::kMillisecond);

// The map measured again after one prop moved (by a millimetre more each time, so that no
// world comes round again), as after a plot is bought or a crate pushed: only the cells near
// the prop are asked again. The move and the physics step that takes it in are not timed.
void BM_WalkMapBuildAfterAMove(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  engine::BoxCollider* prop = nullptr;
  for (engine::BoxCollider* box : level.e.FindObjectsOfType<engine::BoxCollider>())
    if (level.props() & (1u << box->gameObject().layer())) prop = box;
  if (!prop) return state.SkipWithError("the shipped level has no prop");
  app::WalkMap map;
  map.Build(level.floors(), level.props());
  engine::Transform& moved = prop->transform();
  const Vec3 start = moved.position();
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    moved.SetPosition(start + Vec3(0.001f * static_cast<float>(++step % 500), 0, 0));
    level.e.RunFrame(1.0f / 30.0f);
    state.ResumeTiming();
    map.Build(level.floors(), level.props());
  }
}
BENCHMARK(BM_WalkMapBuildAfterAMove)->Unit(benchmark::kMillisecond);

void BM_WalkMapPath(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  app::WalkMap map;
  map.Build(level.floors(), level.props());
  size_t points = 0;
  for (auto _ : state) points = map.Path(level.start, level.far).size();
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_WalkMapPath)->Unit(benchmark::kMicrosecond);

// He walks from the start to the far plot and back, one frame of steering and one limited
// step of 9 cm per iteration; the map is measured before the timing starts.
void BM_SteeringFrame(benchmark::State& state) {
  ShippedLevel level;
  if (!level.ok()) return state.SkipWithError("the shipped level did not load");
  app::Steering steering(level.e);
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
