#pragma once
// Registers the engine's own types that content files may name (the operations of scene
// objects, for wired listeners).
namespace engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
