#include "game/frame/LevelManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/core/Scene.h"

namespace QuendoLibrary {

int LevelManager::SceneIndexFor(int level, int loop) {
  // C++ remainders take the sign of the dividend, as the level table expects.
  if (level < MAX_LEVEL) return level % MAX_LEVEL;
  return loop + (level % (MAX_LEVEL - loop));
}

int LevelManager::WillBeLoadLevelScene() const { return SceneIndexFor(flow()._level, m_LoopAfterLevel); }

void LevelManager::SetLoopAfterLevel(int value) {
  int clamped = engine::mathf::Clamp(value, 0, MAX_LEVEL - 1);
  if (clamped != value)
    engine().log().Warning("m_LoopAfterLevel " + std::to_string(value) + " is outside 0 to 3; using " +
                               std::to_string(clamped) + ".",
                           this);
  m_LoopAfterLevel = clamped;
}

void LevelManager::OnCreated() {
  SetLoopAfterLevel(m_LoopAfterLevel);
  flow()._level = StoredLevel();
  StartTask(LoadLevelAsync(SceneNameFor(WillBeLoadLevelScene())));
}

int LevelManager::StoredLevel() {
  const int stored = engine().prefs().GetInt(LEVEL_PREFS, 1);
  if (stored >= 1) return stored;
  // Levels count from 1; a stored 0 or less (an edited or damaged preference) starts over.
  engine().log().Warning("Stored level " + std::to_string(stored) + " under \"" + LEVEL_PREFS +
                             "\" is not a level; playing level 1.",
                         this);
  return 1;
}

void LevelManager::NextLevel() {
  StartTask(RemoveLevelAsync(SceneNameFor(WillBeLoadLevelScene())));
  if (flow()._level == std::numeric_limits<int>::max())
    engine().log().Warning("Level " + std::to_string(flow()._level) + " is the last level there can be; staying on it.",
                           this);
  else
    ++flow()._level;
  engine().prefs().SetInt(LEVEL_PREFS, flow()._level);
  StartTask(LoadLevelAsync(SceneNameFor(WillBeLoadLevelScene())));
}

void LevelManager::RestartLevel() { StartTask(ReloadLevelAsync(SceneNameFor(WillBeLoadLevelScene()))); }

engine::Task LevelManager::LoadLevelAsync(std::string sceneName) {
  engine().log().Info("Level " + std::to_string(flow()._level) + ": loading scene \"" + sceneName + "\"");
  auto op = co_await engine().scenes().LoadSceneAsync(sceneName);
  if (op->failed()) co_return;
  // The operation's own scene is the newly loaded copy, also during a restart while the
  // old copy may still be loaded. A later NextLevel or RestartLevel may already have
  // unloaded it again; the load is still announced, with the level as it is now.
  if (engine::Scene* scene = op->scene()) engine().scenes().SetActiveScene(scene);
  engine().log().Info("OnLevelLoad(" + std::to_string(flow()._level) + ")");
  if (flow().OnLevelLoad.HasHandlers()) flow().OnLevelLoad.Invoke(flow()._level);
}

engine::Task LevelManager::RemoveLevelAsync(std::string sceneName) {
  co_await engine().scenes().UnloadSceneAsync(sceneName);
}

engine::Task LevelManager::ReloadLevelAsync(std::string sceneName) {
  engine().scenes().UnloadSceneAsync(sceneName);
  co_await LoadLevelAsync(sceneName);
  if (flow().OnLevelRestart.HasHandlers()) flow().OnLevelRestart.Invoke(flow()._level);
}

}  // namespace QuendoLibrary
