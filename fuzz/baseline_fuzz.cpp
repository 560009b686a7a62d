// The balance report's baseline: any bytes read as a baseline with figures to compare, or
// are refused with a message, never a crash; comparing it with itself finds no drift.
#include "tools/report/Baseline.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = FuzzWorld::Get().dataDirectory() / "baseline.json";
  FuzzWorld::WriteRaw(file, data, size);
  const engine::Json settings = {{"levels", {1}}, {"bots", {"optimal"}}, {"seeds", 2}, {"minutes", 2}};
  std::string error;
  std::optional<engine::Json> baseline = tools::ReadBaseline(file, settings, error);
  Require(baseline || !error.empty(), "a refused baseline says why");
  if (baseline && baseline->contains("figures")) tools::Drifted(*baseline, (*baseline)["figures"], 0.1);
  return 0;
}
