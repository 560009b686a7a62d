#pragma once
// Makes the game's sound components and their wired operations known to content.
namespace engine {
class TypeRegistry;
}

void RegisterGameAudioTypes(engine::TypeRegistry& registry);
