// The local data file loader: any bytes in "<name>.txt" read as a value or as absent, never
// a crash; a value that loaded saves and reads back the same.
#include "fuzz/support/FuzzWorld.h"
#include "game/fish/RollBrain.h"
#include "game/persistence/LocalDataLoader.h"
#include "game/persistence/LocalDataSaver.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

namespace {

// A record with every kind of field a local data file may hold.
struct Sample {
  int32_t best = 0;
  float time = 0;
  bool done = false;
  std::string player;
  std::vector<int32_t> levels;
  engine::Vec3 spot{};
  engine::Quat turn{};
  std::vector<std::vector<float>> laps;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("best", best);
    v.Field("time", time);
    v.Field("done", done);
    v.Field("player", player);
    v.Field("levels", levels);
    v.Field("spot", spot);
    v.Field("turn", turn);
    v.Field("laps", laps);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld& world = FuzzWorld::Get();
  FuzzWorld::WriteRaw(world.dataDirectory() / "sample.txt", data, size);
  QLocalDataManager::LocalDataLoader loader;
  if (std::optional<Sample> value = loader.LoadData<Sample>("sample")) {
    std::string text = engine::JsonSerializer::ToJson(*value);
    Sample again;
    std::string error;
    Require(engine::JsonSerializer::Overwrite(text, again, nullptr, error), "saved sample reads back: " + error);
    Require(engine::JsonSerializer::ToJson(again) == text, "saved sample round-trips");
  }
  // The same bytes over a saved data asset: its field rules hold afterwards.
  auto roll = std::make_shared<RollBrain>();
  roll->forces = {3, 4};
  if (loader.LoadDataOwerwrite("sample", *roll))
    Require(!roll->forces.empty() && roll->level >= 0 && static_cast<size_t>(roll->level) < roll->forces.size(),
            "RollBrain read from a local data file keeps its rules");
  return 0;
}
