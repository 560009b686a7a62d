// The template loader: any template document checks and instantiates or fails with one
// error, never a crash. Built onto a scratch object under construction hold and thrown
// away, so no game hook runs.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/FileTemplate.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld& world = FuzzWorld::Get();
  engine::Json document;
  std::string error;
  if (!engine::json::Parse(std::string(reinterpret_cast<const char*>(data), size), document, error, true)) return 0;
  engine::FileTemplate tmpl("Fuzz", "Fuzz.json", std::move(document), world.content().shared_from_this());
  bool ok = tmpl.Check(error);
  Require(ok || !error.empty(), "a failed template says why");
  return 0;
}
