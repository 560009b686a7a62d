// The scene loader: any scene document builds or fails with one error, never a crash. The
// build runs against the shipped content (its assets and templates) and is thrown away
// under construction hold, as a failed load is, so no game hook runs.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld& world = FuzzWorld::Get();
  engine::Engine& engine = world.engine();
  engine::Json document;
  std::string error;
  if (!engine::json::Parse(std::string(reinterpret_cast<const char*>(data), size), document, error, true)) return 0;
  engine::Scene scene(engine, "Fuzz");
  engine.HoldConstruction();
  engine::ObjectTreeBuilder builder(engine, *world.content().registry(), world.content());
  bool built = builder.BuildScene(document, scene, error);
  Require(built || !error.empty(), "a failed build says why");
  for (engine::SceneObject* root : scene.rootObjects()) engine.DestroyImmediate(root);
  engine.ReleaseConstruction();
  return 0;
}
