// The complete screen's time is the whole time played at a level: earlier runs of the
// program at the same level number count, another level's time does not, and a data
// directory from before the time was kept (or with a nonsensical count) starts from 0.
#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "WalletFixture.h"
#include "game/frame/LevelGoal.h"
#include "game/frame/LevelManager.h"
#include "game/ui/LevelPlayTime.h"

namespace {

using QuendoGames::UITemplate::LevelPlayTime;
using QuendoLibrary::LevelGoal;
using QuendoLibrary::LevelManager;

class LevelPlayTimeTest : public testing_support::WalletTest {
 protected:
  LevelPlayTimeTest() { Build(); }
  // The level's goal and its play time, with play begun.
  void Build() {
    engine::SceneObject& ui = engine->CreateObject("UI");
    goal = ui.AddComponent<LevelGoal>();
    goal->data = data;
    time = ui.AddComponent<LevelPlayTime>();
    time->goal = goal;
    Frames(1);
    LevelManager::OnLevelStart().Invoke(LevelManager::Level());
  }
  // The program closes (pause and quitting hooks) and opens again over the same data directory.
  void Reopen() {
    engine->Shutdown();
    RestartEngine();
    BuildWorld();
    Build();
  }
  void Play(float seconds) { Frames(static_cast<int>(seconds * 30 + 0.5f)); }

  LevelGoal* goal = nullptr;
  LevelPlayTime* time = nullptr;
};

TEST_F(LevelPlayTimeTest, TimeFromEarlierRunsAtTheSameLevelIsAddedToThisRun) {
  Play(20);
  EXPECT_NEAR(time->total(), 20, 0.1f);
  Reopen();
  Play(10);
  EXPECT_NEAR(goal->elapsed(), 10, 0.1f);
  EXPECT_NEAR(time->total(), 30, 0.15f);

  // A pause stores the time at once: what a killed run had reached by then stays counted.
  engine->SetPaused(true);
  engine->SetPaused(false);
  EXPECT_EQ(engine->prefs().GetInt(LevelPlayTime::TENTHS_PREFS, -1), 300);
  Reopen();
  Play(5);
  EXPECT_NEAR(time->total(), 35, 0.2f);
}

TEST_F(LevelPlayTimeTest, AnotherLevelsTimeOrABadCountStartsFromNothing) {
  struct Case {
    const char* what;
    int level;  // stored beside the count; 0: no keys at all
    int tenths;
  } cases[] = {
      {"an older data directory", 0, 0},
      {"another level's time", LevelManager::Level() + 1, 900},
      {"a negative count", LevelManager::Level(), -50},
  };
  for (const Case& c : cases) {
    engine->prefs().DeleteKey(LevelPlayTime::LEVEL_PREFS);
    engine->prefs().DeleteKey(LevelPlayTime::TENTHS_PREFS);
    if (c.level != 0) {
      engine->prefs().SetInt(LevelPlayTime::LEVEL_PREFS, c.level);
      engine->prefs().SetInt(LevelPlayTime::TENTHS_PREFS, c.tenths);
    }
    RestartEngine();
    BuildWorld();
    Build();
    Play(4);
    EXPECT_NEAR(time->total(), 4, 0.1f) << c.what;
    engine->Shutdown();
    EXPECT_EQ(engine->prefs().GetInt(LevelPlayTime::LEVEL_PREFS, -1), LevelManager::Level()) << c.what;
    EXPECT_NEAR(engine->prefs().GetInt(LevelPlayTime::TENTHS_PREFS, -1), 40, 1) << c.what;
  }
}

}  // namespace
