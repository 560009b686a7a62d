#pragma once
// Levels refer into the base scene (the balances on its gameplay screen), so a test that
// loads a level loads the base scene first, as the program does. The base scene's level
// manager loads the saved level beside it; this waits until that load is in.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace testing_support {

inline bool LoadBaseScene(engine::Engine& e) {
  if (!e.scenes().LoadScene("Base")) return false;
  for (int i = 0; i < 10 && !e.scenes().GetSceneByName("Level 1"); ++i) e.RunFrame(1.0f / 30.0f);
  return true;
}

}  // namespace testing_support
