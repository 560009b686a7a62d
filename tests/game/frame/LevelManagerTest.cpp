/*
 * Checks how a level number picks a scene, first through the manager's static calculations and
 * then with a manager running in an engine. The fixture's Boot() registers scenes built in code
 * and loads "Base", whose builder creates the manager. Tests store a level in the preferences
 * before Boot(), then call NextLevel() or RestartLevel() and run frames, because a scene load
 * finishes some frames after it is asked for. Two handlers record the load and restart events in
 * one list, so their relative order can be compared.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/io/Prefs.h"
#include "engine/core/Scene.h"
#include "game/frame/LevelManager.h"

namespace {

using QuendoLibrary::LevelManager;

// Levels 1 to 3 play the scene of their own number. From level 4 on, the table equals loop + level
// % (4 - loop). With loop 1, level 4 gives 1 + 4 % 3 = 2 and level 6 gives 1 + 6 % 3 = 1, so the
// repeat does not begin at the loop's first scene.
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

// The content's scene names decide how many level scenes there are: only "Level <n>"
// spelled as the manager spells it counts, and a gap does not shorten the set.
TEST(LevelSceneIndex, TheLevelScenesAreCountedFromTheContentsNames) {
  // The count is the highest accepted number plus one: "Level 3" gives 4 even though "Level 2" is
  // absent. Without any level scene the count is 1, not 0. "Level 99999" is spelled correctly but
  // is still left out of the count.
  const struct {
    std::vector<std::string> names;
    int count;
  } cases[] = {
      {{"Base", "Level 0", "Level 1", "Level 2", "Level 3"}, 4},
      {{"Level 0", "Level 1", "Level 2", "Level 3", "Level 4"}, 5},
      {{"Level 0", "Level 1", "Level 3"}, 4},
      {{"Level 1", "Level 01", "Level -2", "Level 2a", "Level ", "Levels 7", "Level 99999"}, 2},
      {{"Base", "Fish Sandbox"}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelManager::CountLevelScenes(c.names), c.count) << c.names.back();

  // With a fifth scene the loop plays it before coming back to "Level 0".
  const int five[] = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(LevelManager::SceneIndexFor(level, 0, 5), five[level - 1]);
  // The reverse lookup: the lowest level that plays a given scene, or 0 when none does. With five
  // scenes, scene 0 is first reached at level 5, since 5 % 5 = 0.
  EXPECT_EQ(LevelManager::FirstLevelOf(0, 0, 5), 5);
  EXPECT_EQ(LevelManager::FirstLevelOf(4, 0, 5), 4);
  EXPECT_EQ(LevelManager::FirstLevelOf(5, 0, 5), 0) << "no such scene";
  EXPECT_EQ(LevelManager::FirstLevelOf(0, 1, 4), 0) << "the loop never comes back to Level 0";
}

class LevelManagerTest : public testing_support::EngineTest {
 protected:
  // The handlers must be subscribed before Boot() so that the first load is recorded. A test that
  // calls RestartEngine() and checks events calls this again, because a new engine starts with
  // empty handler lists.
  void SetUp() override {
    LevelManager::SubscribeOnLevelLoad(loadHandler);
    LevelManager::SubscribeOnLevelRestart(restartHandler);
  }

  // Registers the level scenes (all but `missing`) and a base scene with a level manager.
  LevelManager* Boot(int loopAfterLevel, int missing = -1, int levelScenes = LevelManager::MAX_LEVEL) {
    auto& lib = engine->scenes().codeScenes();
    for (int i = 0; i < levelScenes; ++i)
      if (i != missing)
        lib.Register(LevelManager::SceneNameFor(i), [i](engine::Scene& s, engine::Engine& e) {
          // The index is captured by value because this builder runs when the scene is loaded,
          // after the registering loop has ended.
          e.CreateObject("Marker " + std::to_string(i), &s);
        });
    LevelManager* manager = nullptr;
    // Captures Boot()'s locals by reference, so the builder may only run while Boot() does.
    // LoadScene("Base") has to build the scene before returning, and "Base" must not be loaded
    // again later.
    lib.Register("Base", [&](engine::Scene& s, engine::Engine& e) {
      manager = e.CreateObject("LevelManager", &s).AddComponent<LevelManager>();
      manager->m_LoopAfterLevel = loopAfterLevel;
    });
    engine->scenes().LoadScene("Base");
    return manager;
  }

  // Counts by name because a lookup by name gives one scene and would not reveal a second copy.
  // Each comparison adds 0 or 1.
  int LoadedCopies(const std::string& name) const {
    int n = 0;
    for (auto* s : engine->scenes().loadedScenes()) n += s->name() == name;
    return n;
  }

  std::vector<std::string> events;
  // Only its address is used, never its value. The handlers share it as their first pointer and
  // differ in the second.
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
  // Level 1 is the default for an empty store; starting does not write it.
  EXPECT_FALSE(engine->prefs().HasKey(LevelManager::LEVEL_PREFS));
}

TEST_F(LevelManagerTest, NextLevelFromTheLastSceneLoopsAndStoresTheLevel) {
  engine->prefs().SetInt(LevelManager::LEVEL_PREFS, 3);
  LevelManager* manager = Boot(0);
  Frames(3);
  manager->NextLevel();
  // The number advances inside the call, before any frame. Its load event and the scene change
  // follow in the next frames: 4 % 4 = 0 selects "Level 0".
  EXPECT_EQ(LevelManager::Level(), 4);
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 3", "load 4"}));
  EXPECT_EQ(LoadedCopies("Level 3"), 0);
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 0");
  RestartEngine();  // the level survives a restart of the program
  EXPECT_EQ(engine->prefs().GetInt(LevelManager::LEVEL_PREFS), 4);
}

TEST_F(LevelManagerTest, AFifthLevelSceneIsPlayedBeforeTheLoop) {
  engine->prefs().SetInt(LevelManager::LEVEL_PREFS, 3);
  LevelManager* manager = Boot(0, -1, 5);
  EXPECT_EQ(LevelManager::LevelScenes(), 5);
  Frames(3);
  manager->NextLevel();
  Frames(3);
  // With four scenes level 4 would already be back at "Level 0". With five it has its own scene,
  // and level 5 is the first to wrap.
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 4");
  manager->NextLevel();
  Frames(3);
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 0");
  EXPECT_EQ(events, (std::vector<std::string>{"load 3", "load 4", "load 5"}));
  // The loop's start is clamped to the scenes there are, not to the shipped four.
  manager->SetLoopAfterLevel(4);
  EXPECT_EQ(manager->loopAfterLevel(), 4);
}

TEST_F(LevelManagerTest, RestartRaisesLoadThenRestartAndKeepsOneActiveCopy) {
  engine->prefs().SetInt(LevelManager::LEVEL_PREFS, 2);
  LevelManager* manager = Boot(0);
  Frames(3);
  // Drops the "load 2" of the first start, so that only the restart's events are compared.
  events.clear();
  manager->RestartLevel();
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 2", "restart 2"}));
  EXPECT_EQ(engine->prefs().GetInt(LevelManager::LEVEL_PREFS), 2);
  EXPECT_EQ(LoadedCopies("Level 2"), 1);
  EXPECT_EQ(engine->scenes().GetActiveScene(), engine->scenes().GetSceneByName("Level 2"));
}

// However quickly NextLevel and RestartLevel follow each other, the flow ends with exactly
// one level scene loaded, the active one; every load task that got its scene reports the
// level current when it completes. Calls: N = NextLevel, R = RestartLevel, '|' = a frame.
TEST_F(LevelManagerTest, QuickCallsEndWithExactlyOneLevelSceneLoaded) {
  struct Case {
    const char* calls;
    int level;
    const char* scene;
    std::vector<std::string> events;
  };
  // With loop 1, level 4 plays scene 1 + 4 % 3 = 2. In "N|N|N" the first load is still pending
  // after one frame; by the time it completes the second call has raised the level to 3, so it
  // reports "load 3" and not "load 2".
  const std::vector<Case> cases = {
      {"NN", 3, "Level 3", {"load 3", "load 3"}},
      {"NNN", 4, "Level 2", {"load 4", "load 4", "load 4"}},
      {"N|N|N", 4, "Level 2", {"load 3", "load 4", "load 4"}},
      {"RRR", 1, "Level 1", {"load 1", "restart 1", "load 1", "restart 1", "load 1", "restart 1"}},
      {"NRN", 3, "Level 3", {"load 3", "load 3", "restart 3", "load 3"}},
      {"R|N|R", 2, "Level 2", {"load 2", "restart 2", "load 2", "load 2", "restart 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    RestartEngine();
    SetUp();
    engine->prefs().SetInt(LevelManager::LEVEL_PREFS, 1);
    LevelManager* manager = Boot(1);
    Frames(3);
    events.clear();
    for (const char* k = c.calls; *k; ++k) {
      if (*k == 'N') manager->NextLevel();
      if (*k == 'R') manager->RestartLevel();
      if (*k == '|') Frames(1);
    }
    Frames(4);
    EXPECT_EQ(LevelManager::Level(), c.level);
    EXPECT_EQ(events, c.events);
    std::vector<std::string> levelScenes;
    // rfind with position 0 tests for a prefix, which leaves "Base" out. Comparing the whole list
    // catches both a leftover scene and a second copy.
    for (auto* scene : engine->scenes().loadedScenes())
      if (scene->name().rfind(LevelManager::LEVEL, 0) == 0) levelScenes.push_back(scene->name());
    EXPECT_EQ(levelScenes, (std::vector<std::string>{c.scene}));
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), c.scene);
    // Overlapping calls must not try to unload a scene that another call has already removed.
    EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "could not be unloaded"), 0);
  }
}

// Stored levels below 1 start at level 1; the largest int does not advance past itself.
TEST_F(LevelManagerTest, StoredLevelsOutsideTheCountingRangeStayPlayable) {
  // The smallest int is included because it cannot be negated or decremented without overflow.
  for (int stored : {0, -5, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    RestartEngine();
    engine->prefs().SetInt(LevelManager::LEVEL_PREFS, stored);
    Boot(0);
    EXPECT_EQ(LevelManager::Level(), 1);
    EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "Stored level " + std::to_string(stored)), 1);
    Frames(3);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 1");
  }

  RestartEngine();
  SetUp();
  // Adding one here would overflow a signed int, which is undefined. NextLevel() keeps the number,
  // warns and still reloads, hence one load event. The scene follows the usual rule: 2147483647 %
  // 3 = 1, so 1 + 1 gives "Level 2".
  const int last = std::numeric_limits<int>::max();
  engine->prefs().SetInt(LevelManager::LEVEL_PREFS, last);
  LevelManager* manager = Boot(1);
  Frames(3);
  events.clear();
  manager->NextLevel();
  Frames(3);
  EXPECT_EQ(LevelManager::Level(), last);
  EXPECT_EQ(engine->prefs().GetInt(LevelManager::LEVEL_PREFS), last);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "is the last level there can be"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"load " + std::to_string(last)}));
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(),
            LevelManager::SceneNameFor(LevelManager::SceneIndexFor(last, 1)));
}

TEST_F(LevelManagerTest, LoopValuesOutOfRangeAreClampedWithAWarning) {
  // Four scenes allow loop values 0 to 3, so 4 becomes 3 as soon as the manager is set up, and -2
  // becomes 0 through the setter.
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
  // The level advances and is stored although its scene cannot be loaded. "Level 1" is gone by
  // then, which leaves "Base" active, and the next call moves on to level 3 instead of retrying 2.
  EXPECT_EQ(LevelManager::Level(), 2);
  EXPECT_EQ(engine->prefs().GetInt(LevelManager::LEVEL_PREFS), 2);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "Level 2"), 1);
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Base");
  manager->NextLevel();
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load 3"}));
}

}  // namespace
