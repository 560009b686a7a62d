#pragma once
// Makes the presentation components (the audio manager, material, tween and camera helpers) and their wired operations known to content.
namespace engine {
class TypeRegistry;
}

void RegisterPresentationTypes(engine::TypeRegistry& registry);
