// Data assets read as content files (fish meshes, materials, every type of the content):
// any bytes in "assets/<Type>/<name>.json" load as an asset whose fields passed their rules,
// or fail with an error naming the file, never a crash. The first byte picks the type.
#include <atomic>
#include <string>

#include "engine/data/Content.h"
#include "fuzz/support/FuzzWorld.h"
#include "game/GameTypes.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kTypes[] = {"FishMesh", "Material", "FishBrain", "RollBrain", "ContainerBrain",
                                       "LandBrain", "CurrencyData", "RoeData"};
  if (size == 0) return 0;
  FuzzWorld& world = FuzzWorld::Get();
  static std::shared_ptr<engine::Content> content = std::make_shared<engine::Content>(
      world.engine(), game::MakeTypeRegistry(), world.dataDirectory() / "fuzz-content");
  static unsigned counter = 0;
  const std::string type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
  // A new name each time: a loaded asset stays loaded for the run.
  const std::string name = "Fuzz" + std::to_string(++counter);
  const std::filesystem::path file = content->directory() / "assets" / type / (name + ".json");
  std::filesystem::create_directories(file.parent_path());
  FuzzWorld::WriteRaw(file, data + 1, size - 1);
  std::string error;
  engine::DataAsset* asset = content->LoadAsset(type, name, error);
  Require(asset || error.find(name + ".json") != std::string::npos, "a refused asset names its file: " + error);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return 0;
}
