#pragma once
// The level flow's state for the whole run: the player's level number, the number of level
// scenes and the five level event lists. Only the level manager changes the level and raises the load and restart
// events; anyone may use the three public lists.
#include "game/frame/LevelCallBack.h"

namespace QuendoLibrary {

class LevelManager;

class LevelFlow {
 public:
  LevelCallBack OnLevelStart;
  LevelCallBack OnLevelFail;
  LevelCallBack OnLevelComplete;

 private:
  friend class LevelManager;
  int _level = 1;
  int _levelScenes = 4;  // counted from the content when the level manager is created
  LevelCallBack OnLevelLoad;
  LevelCallBack OnLevelRestart;
};

}  // namespace QuendoLibrary
