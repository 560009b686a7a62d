#pragma once
// Keeps the player's level number, maps it onto one of the level scenes ("Level 0" up to the
// last one the content has, looping over part of them after the last), loads that scene beside the base
// scene, advances or restarts, stores the level in the preferences and announces level
// events through callback lists shared by the whole run (LevelFlow, in the engine's state).
#include <string>
#include <vector>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/FieldVisitor.h"
#include "game/frame/LevelCallBack.h"
#include "game/frame/LevelFlow.h"

namespace QuendoLibrary {

class LevelManager : public engine::Component {
  RR_TYPE(LevelManager, "QuendoLibrary")

 public:
  // The level scenes of the shipped content ("Level 0" to "Level 3"); the number used in a
  // run is counted from the content (LevelScenes()).
  static constexpr int MAX_LEVEL = 4;
  static constexpr const char* LEVEL = "Level ";
  static constexpr const char* LEVEL_PREFS = "Player_Level";

  // Raised by whoever begins, loses or wins a level, with the current Level().
  static LevelCallBack& OnLevelStart() { return Flow().OnLevelStart; }
  static LevelCallBack& OnLevelFail() { return Flow().OnLevelFail; }
  static LevelCallBack& OnLevelComplete() { return Flow().OnLevelComplete; }

  static int Level() { return Flow()._level; }
  static void SubscribeOnLevelLoad(LevelCallBack::HandlerType h) { Flow().OnLevelLoad.Subscribe(std::move(h)); }
  static void UnsubscribeOnLevelLoad(const LevelCallBack::HandlerType& h) { Flow().OnLevelLoad.Unsubscribe(h); }
  static void SubscribeOnLevelRestart(LevelCallBack::HandlerType h) { Flow().OnLevelRestart.Subscribe(std::move(h)); }
  static void UnsubscribeOnLevelRestart(const LevelCallBack::HandlerType& h) {
    Flow().OnLevelRestart.Unsubscribe(h);
  }

  // The scene index for the current level.
  int WillBeLoadLevelScene() const;
  // The scene index of `level` with `levelScenes` level scenes and the loop starting at
  // `loopAfterLevel` (0 to levelScenes - 1).
  static int SceneIndexFor(int level, int loopAfterLevel, int levelScenes = MAX_LEVEL);
  // The first level (counted from 1) that plays the scene "Level <sceneIndex>", or 0 when no
  // level does (an index outside the scenes, or one the loop never comes back to).
  static int FirstLevelOf(int sceneIndex, int loopAfterLevel, int levelScenes = MAX_LEVEL);
  static std::string SceneNameFor(int sceneIndex) { return LEVEL + std::to_string(sceneIndex); }
  // The scene index of a level scene's name ("Level 2": 2), or -1 for any other name
  // (leading zeros, signs and indices above 9999 are not level scenes).
  static int SceneIndexOf(const std::string& sceneName);
  // How many level scenes the content has: one more than the highest index among
  // `sceneNames`, and at least 1 so the loop never divides by zero. A gap in the numbers
  // stays a gap: that level fails to load with a warning, as a missing scene does.
  static int CountLevelScenes(const std::vector<std::string>& sceneNames);
  // The number counted when the level manager was created (MAX_LEVEL before that).
  static int LevelScenes() { return Flow()._levelScenes; }

  // At the largest int the level stays where it is (with a warning): the same scene is
  // unloaded and loaded again.
  void NextLevel();
  void RestartLevel();

  int loopAfterLevel() const { return m_LoopAfterLevel; }
  // Values outside 0 to LevelScenes() - 1 would divide by zero or give negative scene
  // indices: they are clamped into range with a warning.
  void SetLoopAfterLevel(int value);

  void OnCreated() override;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("m_LoopAfterLevel", m_LoopAfterLevel); }

 private:
  // The level under LEVEL_PREFS (1 when absent, or with a warning when below 1).
  int StoredLevel();
  engine::Task LoadLevelAsync(std::string sceneName);
  engine::Task RemoveLevelAsync(std::string sceneName);
  engine::Task ReloadLevelAsync(std::string sceneName);

  static LevelFlow& Flow() { return engine::StateOf<LevelFlow>(engine::CurrentEngine()); }
  LevelFlow& flow() const { return engine::StateOf<LevelFlow>(engine()); }

 public:
  int m_LoopAfterLevel = 0;  // set by scene data; checked in the created hook
};

}  // namespace QuendoLibrary
