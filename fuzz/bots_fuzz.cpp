// The bots file of the content: any bytes in bots.json give three checked profiles or an
// error naming the file, never a crash.
#include <fstream>

#include "tools/autoplay/bots/BotProfiles.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path content = FuzzWorld::Get().dataDirectory() / "bots-content";
  std::filesystem::create_directories(content);
  FuzzWorld::WriteRaw(content / "bots.json", data, size);
  std::string error;
  std::optional<tools::BotProfiles> profiles = tools::LoadBotProfiles(content, error);
  Require(profiles || error.find("bots.json") != std::string::npos, "a refused bots file is named");
  return 0;
}
