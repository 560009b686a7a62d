// The preferences loader: any bytes in prefs.json load as integer keys (a damaged store is
// moved aside, a wrong-typed key falls back to its default), never a crash, and what
// loaded saves and reads back the same.
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = FuzzWorld::Get().dataDirectory() / "prefs";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);  // moved-aside copies of the last input too
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / engine::Prefs::kFileName;
  FuzzWorld::WriteRaw(file, data, size);
  engine::Log log;
  auto warn = [&log](const std::string& message) { log.Warning(message); };
  engine::Prefs prefs(file, warn);
  const int level = prefs.GetInt("Player_Level", -1);
  prefs.SetInt("Fuzz_Written", 7);
  engine::Prefs again(file, warn);
  Require(again.GetInt("Fuzz_Written") == 7, "a written key reads back");
  Require(again.GetInt("Player_Level", -1) == level, "a loaded key survives the save");
  return 0;
}
