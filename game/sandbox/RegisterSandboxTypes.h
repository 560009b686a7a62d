#pragma once
// The components of the measuring scenes.
namespace engine {
class TypeRegistry;
}

void RegisterSandboxTypes(engine::TypeRegistry& registry);
