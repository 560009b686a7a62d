/*
 * Registers scene builders by name in the engine's scene library. Each builder works only on the
 * scene and engine passed to it and captures nothing.
 */
#include "game/content/CodeScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/frame/GameManager.h"
#include "game/frame/LevelManager.h"

namespace game {

void RegisterCodeScenes(engine::Engine& engine) {
  auto& library = engine.scenes().library();
  library.Register(kBaseSceneName, [](engine::Scene& scene, engine::Engine& e) {
    e.CreateObject("GameManager", &scene).AddComponent<QuendoLibrary::GameManager>();
    e.CreateObject("LevelManager", &scene).AddComponent<QuendoLibrary::LevelManager>();
  });
  // Covers level indices 0 to MAX_LEVEL - 1; the index affects only the name, so every level gets
  // the same lone Ground object.
  for (int i = 0; i < QuendoLibrary::LevelManager::MAX_LEVEL; ++i) {
    library.Register(QuendoLibrary::LevelManager::SceneNameFor(i), [](engine::Scene& scene, engine::Engine& e) {
      e.CreateObject("Ground", &scene);
    });
  }
}

}  // namespace game
