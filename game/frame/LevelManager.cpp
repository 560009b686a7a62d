#include "game/frame/LevelManager.h"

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
  flow()._level = engine().prefs().GetInt(LEVEL_PREFS, 1);
  StartTask(LoadLevelAsync(SceneNameFor(WillBeLoadLevelScene())));
}

void LevelManager::NextLevel() {
  StartTask(RemoveLevelAsync(SceneNameFor(WillBeLoadLevelScene())));
  ++flow()._level;
  engine().prefs().SetInt(LEVEL_PREFS, flow()._level);
  StartTask(LoadLevelAsync(SceneNameFor(WillBeLoadLevelScene())));
}

void LevelManager::RestartLevel() { StartTask(ReloadLevelAsync(SceneNameFor(WillBeLoadLevelScene()))); }

engine::Task LevelManager::LoadLevelAsync(std::string sceneName) {
  engine().log().Info("Level " + std::to_string(flow()._level) + ": loading scene \"" + sceneName + "\"");
  auto op = co_await engine().scenes().LoadSceneAsync(sceneName);
  // The operation's own scene is the newly loaded copy, also during a restart while the
  // old copy may still be loaded.
  if (op->failed() || !op->scene()) co_return;
  engine().scenes().SetActiveScene(op->scene());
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
