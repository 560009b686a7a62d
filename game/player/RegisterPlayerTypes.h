#pragma once
// Makes the movement, trigger and fisherman components and their wired operations known
// to content.
namespace engine {
class TypeRegistry;
}

void RegisterPlayerTypes(engine::TypeRegistry& registry);
