#pragma once
// Makes the fish components, assets and wired operations known to content.
namespace engine {
class TypeRegistry;
}

void RegisterFishTypes(engine::TypeRegistry& registry);
