#pragma once
// Scenes built by code: the base scene and the level scenes, until they come from files.
namespace engine {
class Engine;
}

namespace game {

constexpr const char* kBaseSceneName = "Base";

void RegisterCodeScenes(engine::Engine& engine);

}  // namespace game
