#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Scene.h"
#include "game/frame/LevelManager.h"

namespace {

using QuendoLibrary::LevelManager;

TEST(LevelSceneIndex, FollowsTheLoopTable) {
  // Rows: m_LoopAfterLevel 0..3; columns: levels 1..12.
  const int expected[4][12] = {
      {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0},
      {1, 2, 3, 2, 3, 1, 2, 3, 1, 2, 3, 1},
      {1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2},
      {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
  };
  for (int loop = 0; loop < 4; ++loop)
    for (int level = 1; level <= 12; ++level)
      EXPECT_EQ(LevelManager::SceneIndexFor(level, loop), expected[loop][level - 1])
          << "loop " << loop << " level " << level;
  EXPECT_EQ(LevelManager::SceneNameFor(2), "Level 2");
}

class LevelManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    LevelManager::SubscribeOnLevelLoad(loadHandler);
    LevelManager::SubscribeOnLevelRestart(restartHandler);
  }

  // Registers the level scenes (all but `missing`) and a base scene with a level manager.
  LevelManager* Boot(int loopAfterLevel, int missing = -1) {
    auto& lib = engine->scenes().codeScenes();
    for (int i = 0; i < LevelManager::MAX_LEVEL; ++i)
      if (i != missing)
        lib.Register(LevelManager::SceneNameFor(i), [i](engine::Scene& s, engine::Engine& e) {
          e.CreateObject("Marker " + std::to_string(i), &s);
        });
    LevelManager* manager = nullptr;
    lib.Register("Base", [&](engine::Scene& s, engine::Engine& e) {
      manager = e.CreateObject("LevelManager", &s).AddComponent<LevelManager>();
      manager->m_LoopAfterLevel = loopAfterLevel;
    });
    engine->scenes().LoadScene("Base");
    return manager;
  }

  int LoadedCopies(const std::string& name) const {
    int n = 0;
    for (auto* s : engine->scenes().loadedScenes()) n += s->name() == name;
    return n;
  }

  std::vector<std::string> events;
  int token = 0;
  QuendoLibrary::LevelCallBack::HandlerType loadHandler{
      &token, &token, [this](int level) { events.push_back("load " + std::to_string(level)); }};
  QuendoLibrary::LevelCallBack::HandlerType restartHandler{
      &token, &events, [this](int level) { events.push_back("restart " + std::to_string(level)); }};
};

TEST_F(LevelManagerTest, FirstStartWithAnEmptyStoreLoadsLevelOne) {
  Boot(0);
  EXPECT_EQ(LevelManager::Level(), 1);
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 1"}));
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 1");
  EXPECT_FALSE(engine->prefs().HasKey(LevelManager::LEVEL_PREFS));
}

TEST_F(LevelManagerTest, NextLevelFromTheLastSceneLoopsAndStoresTheLevel) {
  engine->prefs().SetInt(LevelManager::LEVEL_PREFS, 3);
  LevelManager* manager = Boot(0);
  Frames(3);
  manager->NextLevel();
  EXPECT_EQ(LevelManager::Level(), 4);
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 3", "load 4"}));
  EXPECT_EQ(LoadedCopies("Level 3"), 0);
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 0");
  RestartEngine();  // the level survives a restart of the program
  EXPECT_EQ(engine->prefs().GetInt(LevelManager::LEVEL_PREFS), 4);
}

TEST_F(LevelManagerTest, RestartRaisesLoadThenRestartAndKeepsOneActiveCopy) {
  engine->prefs().SetInt(LevelManager::LEVEL_PREFS, 2);
  LevelManager* manager = Boot(0);
  Frames(3);
  events.clear();
  manager->RestartLevel();
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 2", "restart 2"}));
  EXPECT_EQ(engine->prefs().GetInt(LevelManager::LEVEL_PREFS), 2);
  EXPECT_EQ(LoadedCopies("Level 2"), 1);
  EXPECT_EQ(engine->scenes().GetActiveScene(), engine->scenes().GetSceneByName("Level 2"));
}

TEST_F(LevelManagerTest, TwoQuickNextLevelsAdvanceByTwoAndReportTheCurrentLevel) {
  LevelManager* manager = Boot(1);
  Frames(3);
  events.clear();
  manager->NextLevel();
  manager->NextLevel();
  EXPECT_EQ(LevelManager::Level(), 3);
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 3", "load 3"}));
  // The second call asked to unload "Level 2" before it had loaded: that unload fails
  // with a warning and the newest scene is the active one.
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "\"Level 2\" could not be unloaded"), 1);
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 3");
}

TEST_F(LevelManagerTest, LoopValuesOutOfRangeAreClampedWithAWarning) {
  LevelManager* manager = Boot(4);
  EXPECT_EQ(manager->loopAfterLevel(), 3);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "m_LoopAfterLevel 4"), 1);
  manager->SetLoopAfterLevel(-2);
  EXPECT_EQ(manager->loopAfterLevel(), 0);
}

TEST_F(LevelManagerTest, AMissingLevelSceneFailsWithAWarningAndTheGameGoesOn) {
  LevelManager* manager = Boot(0, /*missing=*/2);
  Frames(3);
  events.clear();
  manager->NextLevel();
  Frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(LevelManager::Level(), 2);
  EXPECT_EQ(engine->prefs().GetInt(LevelManager::LEVEL_PREFS), 2);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "Level 2"), 1);
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Base");
  manager->NextLevel();
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 3"}));
}

}  // namespace
