// The data layer's costs: a saved asset to text and back, one crash-safe save to disk, a due
// save that finds nothing changed, building a scene from its file, with its objects inline or
// placed as template instances, and one roe made from its template and destroyed again.
#include <benchmark/benchmark.h>

#include <fstream>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/io/FileIO.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/data/JsonSerializer.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencyData.h"
#include "game/persistence/ScriptableObjectJSONSerializer.h"

namespace {

std::filesystem::path TempFolder(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_SavedAssetToJson(benchmark::State& state) {
  QCurrency::CurrencyData wallet;
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonSerializer::ToJson(wallet));
}
BENCHMARK(BM_SavedAssetToJson);

void BM_SavedAssetOverwriteFromJson(benchmark::State& state) {
  QCurrency::CurrencyData wallet;
  std::string text = engine::JsonSerializer::ToJson(wallet);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonSerializer::Overwrite(text, wallet, nullptr, error));
}
BENCHMARK(BM_SavedAssetOverwriteFromJson);

// Temporary file, fsync, rename, fsync of the directory: the cost of one asset per pause.
void BM_CrashSafeSave(benchmark::State& state) {
  auto file = TempFolder("roe-roller-bench-save") / "CurrencyData.json";
  QCurrency::CurrencyData wallet;
  std::string text = engine::JsonSerializer::ToJson(wallet);
  for (auto _ : state) benchmark::DoNotOptimize(engine::fileio::WriteTextAtomic(file, text));
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_CrashSafeSave)->Unit(benchmark::kMicrosecond);

// The shipped level's saved assets (the wallet, two brains, 24 plots) looked over by a due
// save during play when none of them changed since it was written: nothing is written.
void BM_SaveFindingNothingChanged(benchmark::State& state) {
  auto dir = TempFolder("roe-roller-bench-unchanged");
  engine::EngineConfig config = engine::EngineConfig::Quiet();
  config.dataDirectory = dir;
  engine::Engine e(config);
  engine::InstallHeadlessRuntime(e);
  auto content = engine::Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  e.HoldConstruction();
  auto* saves = e.CreateObject("SavedData").AddComponent<QuendoLibrary::ScriptableObjectJSONSerializer>();
  std::string error;
  for (const char* name : {"CurrencyData", "RollBrain", "ContainerBrain"})
    saves->datas.emplace_back(dynamic_cast<QuendoLibrary::JSONSerializableScriptableObject*>(
        content->LoadAsset("JSONSerializableScriptableObject", name, error)));
  for (int level = 0; level < 4; ++level)
    for (int plot = 1; plot <= 6; ++plot)
      saves->datas.emplace_back(dynamic_cast<QuendoLibrary::JSONSerializableScriptableObject*>(content->LoadAsset(
          "JSONSerializableScriptableObject", "Level" + std::to_string(level) + "Land" + std::to_string(plot), error)));
  e.ReleaseConstruction();
  for (auto& d : saves->datas)
    if (!d) {
      state.SkipWithError(error.c_str());
      return;
    }
  for (auto _ : state) benchmark::DoNotOptimize(saves->SaveChanged());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFindingNothingChanged)->Unit(benchmark::kMicrosecond);

// One roe made from the shipped template, as a fish pushes it out, and destroyed again.
void BM_InstantiateRoe(benchmark::State& state) {
  engine::Engine e(engine::EngineConfig::Quiet());
  engine::InstallHeadlessRuntime(e);
  auto content = engine::Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  std::string error;
  auto* roe = dynamic_cast<engine::ObjectTemplate*>(content->LoadAsset("ObjectTemplate", "Roe0", error));
  if (!roe) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    engine::SceneObject* made = e.Instantiate(*roe, {1, 1, 1}, engine::Quat{0, 0, 0, 1});
    e.DestroyImmediate(made);
  }
}
BENCHMARK(BM_InstantiateRoe)->Unit(benchmark::kMicrosecond);

// Loads and unloads the scene "Crowd" of the content folder `dir` once per iteration, then
// removes the folder.
void LoadAndUnloadCrowd(benchmark::State& state, const std::filesystem::path& dir) {
  engine::EngineConfig config;
  config.consoleLog = false;
  engine::Engine engine(config);
  engine::Content::Install(engine, game::MakeTypeRegistry(), dir);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.scenes().LoadScene("Crowd"));
    engine.scenes().UnloadSceneAsync("Crowd");
    engine.scenes().ProcessOperations(std::numeric_limits<int64_t>::max());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(dir);
}

// A scene of N objects, each with a component and a child, loaded and unloaded.
void BM_LoadSceneFile(benchmark::State& state) {
  auto dir = TempFolder("roe-roller-bench-content");
  std::filesystem::create_directories(dir / "scenes");
  {
    std::ofstream out(dir / "scenes/Crowd.json");
    out << "{\"objects\":[";
    for (int64_t i = 0; i < state.range(0); ++i)
      out << (i ? "," : "") << "{\"name\":\"Thing " << i
          << "\",\"position\":[1,2,3],\"components\":[{\"type\":\"HUD\"}],\"children\":[{\"name\":\"Part\"}]}";
    out << "]}";
  }
  LoadAndUnloadCrowd(state, dir);
}
BENCHMARK(BM_LoadSceneFile)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same objects as BM_LoadSceneFile, each placed as an instance of a template file.
void BM_LoadSceneOfInstances(benchmark::State& state) {
  auto dir = TempFolder("roe-roller-bench-instances");
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "templates/Thing.json") << R"({"components":[{"type":"HUD"}],"children":[{"name":"Part"}]})";
  {
    std::ofstream out(dir / "scenes/Crowd.json");
    out << "{\"objects\":[";
    for (int64_t i = 0; i < state.range(0); ++i)
      out << (i ? "," : "") << "{\"instance\":\"Thing\",\"name\":\"Thing " << i << "\",\"position\":[1,2,3]}";
    out << "]}";
  }
  LoadAndUnloadCrowd(state, dir);
}
BENCHMARK(BM_LoadSceneOfInstances)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
