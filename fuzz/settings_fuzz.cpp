// The settings file: any bytes give the analytics key or none, never a crash, and the
// warning for a bad file never carries the file's text (it may hold the key).
#include <string>

#include "game/frame/analytics/AnalyticsSetup.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string warning;
  std::optional<std::string> key = QuendoLibrary::AnalyticsSetup::KeyFromSettings(text, warning);
  Require(!key || warning.empty(), "a key comes without a warning");
  Require(warning.size() < 80, "the warning is one fixed sentence, not the file");
  return 0;
}
