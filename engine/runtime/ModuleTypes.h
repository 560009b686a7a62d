#pragma once
// Registers every engine component and asset type that content files may name (render,
// physics, UI, tweens, animation, audio), with the operations scene data may wire.
namespace engine {

class TypeRegistry;

void RegisterModuleTypes(TypeRegistry& registry);

}  // namespace engine
