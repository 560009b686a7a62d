#pragma once
// Makes the shops and the land and their wired operations known to content.
namespace engine {
class TypeRegistry;
}

void RegisterEconomyTypes(engine::TypeRegistry& registry);
