/*
 * Enters the fish types in the registry, each as a component or an asset, and gives three of them
 * a method that can be reached by a string name.
 */
#include "game/fish/RegisterFishTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/fish/Deformable.h"
#include "game/fish/Fish.h"
#include "game/fish/FishBrain.h"
#include "game/fish/FishMesh.h"
#include "game/fish/MeshDeformerCollision.h"
#include "game/fish/MeshDeformerInput.h"
#include "game/fish/Roll.h"
#include "game/fish/RollBrain.h"
#include "game/fish/Vector3Collection.h"
#include "game/fish/VertexHelper.h"

void RegisterFishTypes(engine::TypeRegistry& registry) {
  // The name is a string separate from the method pointer, so renaming the method in C++ leaves
  // the registered name as it was.
  registry.Component<Deformable>().Operation("Execute", &Deformable::Execute);
  registry.Component<MeshDeformerCollision>();
  registry.Component<MeshDeformerInput>();
  registry.Component<VertexHelper>();
  registry.Component<Roll>();
  registry.Component<Fish>();
  registry.Asset<FishBrain>();
  registry.Asset<FishMesh>();
  registry.Asset<RollBrain>().Operation("UpgradeLevel", &RollBrain::UpgradeLevel);
  registry.Asset<Vector3Collection>().Operation("Set", &Vector3Collection::Set);
}
