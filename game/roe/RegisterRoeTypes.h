#pragma once
// Makes the roe components, assets and wired operations known to content.
namespace engine {
class TypeRegistry;
}

void RegisterRoeTypes(engine::TypeRegistry& registry);
