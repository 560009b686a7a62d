#pragma once
// The level flow's state for the whole run: the player's level number and the five level
// event lists. Only the level manager changes the level and raises the load and restart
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
  LevelCallBack OnLevelLoad;
  LevelCallBack OnLevelRestart;
};

}  // namespace QuendoLibrary
