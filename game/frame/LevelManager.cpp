#include "game/frame/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/core/Scene.h"

namespace QuendoLibrary {

int LevelManager::SceneIndexFor(int level, int loop, int scenes) {
  // C++ remainders take the sign of the dividend, as the level table expects.
  if (level < scenes) return level % scenes;
  return loop + (level % (scenes - loop));
}

int LevelManager::FirstLevelOf(int sceneIndex, int loop, int scenes) {
  if (sceneIndex < 0 || sceneIndex >= scenes) return 0;
  // Every scene the loop reaches comes round within two turns of the whole set.
  for (int level = 1; level <= 2 * scenes + 1; ++level)
    if (SceneIndexFor(level, loop, scenes) == sceneIndex) return level;
  return 0;
}

int LevelManager::SceneIndexOf(const std::string& sceneName) {
  const std::string prefix = LEVEL;
  if (sceneName.size() <= prefix.size() || sceneName.size() > prefix.size() + 4 || sceneName.rfind(prefix, 0) != 0)
    return -1;
  int index = 0;
  for (size_t i = prefix.size(); i < sceneName.size(); ++i) {
    const char c = sceneName[i];
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  // "Level 02" would name the same index as "Level 2" but never be loaded.
  return SceneNameFor(index) == sceneName ? index : -1;
}

int LevelManager::CountLevelScenes(const std::vector<std::string>& sceneNames) {
  int highest = 0;
  for (const std::string& name : sceneNames) highest = std::max(highest, SceneIndexOf(name));
  return highest + 1;
}

int LevelManager::WillBeLoadLevelScene() const {
  return SceneIndexFor(flow()._level, m_LoopAfterLevel, flow()._levelScenes);
}

void LevelManager::SetLoopAfterLevel(int value) {
  const int last = flow()._levelScenes - 1;
  int clamped = engine::mathf::Clamp(value, 0, last);
  if (clamped != value)
    engine().log().Warning("m_LoopAfterLevel " + std::to_string(value) + " is outside 0 to " + std::to_string(last) +
                               "; using " + std::to_string(clamped) + ".",
                           this);
  m_LoopAfterLevel = clamped;
}

void LevelManager::OnCreated() {
  // The level scenes are what the content has: a level added as a scene file plays in turn.
  flow()._levelScenes = CountLevelScenes(engine().scenes().SceneNames());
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
