#pragma once
// Restarts the running level for content edited while the game runs, where the player
// stands in the game: balances, tools and bought plots stay (they live in the data assets),
// and a level that was being played opens at play again rather than at its main screen.
#include "engine/core/Component.h"

namespace QuendoLibrary {

class LiveLevelRestart : public engine::Component {
  RR_TYPE(LiveLevelRestart, "QuendoLibrary")

 public:
  // Restarts the level through its level manager. False when no level manager runs.
  static bool Restart(engine::Engine& engine);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LevelManager_OnLevelRestart(int level);
  bool resumePlay_ = false;  // raise the level's start once the restarted level has loaded
};

}  // namespace QuendoLibrary
