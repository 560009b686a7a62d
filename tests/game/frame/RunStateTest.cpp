// What the game shares for the whole run belongs to one engine: the next engine is a clean
// start of the program.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/frame/LevelManager.h"
#include "game/frame/QuendoBehaviour.h"
#include "game/frame/Singleton.h"
#include "game/frame/SingletonScriptableObject.h"
#include "game/frame/StateMachine.h"
#include "game/roe/RoeContainer.h"

namespace RunStateTest {
// Nothing here creates a Radio: Instance() makes one on first use. Once it is destroyed,
// Instance() returns null for the rest of that engine's run.
class Radio : public QuendoLibrary::Singleton<Radio> {
  RR_TYPE(Radio, "RunStateTest")
};
class Ledger : public QuendoLibrary::SingletonScriptableObject<Ledger> {
  RR_TYPE(Ledger, "RunStateTest")
};
// Does nothing of its own. The second run creates one so that a handler left on the update hook
// would get its chance to be called.
class Hub : public QuendoLibrary::QuendoBehaviour {
 public:
  void OnEnabled() override {}
  void OnDisabled() override {}
};
}  // namespace RunStateTest

namespace {

using namespace RunStateTest;
using QuendoLibrary::LevelManager;

// One run of the program with its own engine, scenes and asset loader.
struct GameRun {
  GameRun() {
    e.scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    for (int i = 0; i < LevelManager::MAX_LEVEL; ++i)
      e.scenes().codeScenes().Register(LevelManager::SceneNameFor(i), [](engine::Scene&, engine::Engine&) {});
    e.scenes().LoadScene("Main");
    // Returns a new Ledger for whatever name is asked and counts the calls, which shows whether an
    // asset was loaded or reused.
    e.resources().SetLoader([this](const std::string&, const std::string& name) -> std::shared_ptr<engine::DataAsset> {
      ++assetLoads;
      auto asset = std::make_shared<Ledger>();
      asset->SetName(name);
      return asset;
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.0f / 30.0f);
  }
  engine::Engine e{engine::EngineConfig::Quiet()};
  int assetLoads = 0;
};

TEST(RunState, NothingLeaksFromOneEngineIntoTheNext) {
  // The counters and handlers are declared outside the inner block so that they outlive the first
  // engine. A handler that leaked would then raise `calls` instead of touching dead objects.
  int calls = 0, token = 0;
  QuendoLibrary::LevelCallBack::HandlerType onLevel(&token, &calls, [&](int) { ++calls; });
  QuendoLibrary::QuendoCallBack::HandlerType onHook(&token, &calls, [&] { ++calls; });
  QuendoScripting::StateChangedCallBack::HandlerType onState(&token, &calls,
                                                             [&](engine::Object*, QuendoScripting::State*) { ++calls; });
  {
    GameRun first;
    LevelManager::OnLevelStart().Subscribe(onLevel);
    LevelManager::OnLevelFail().Subscribe(onLevel);
    LevelManager::OnLevelComplete().Subscribe(onLevel);
    LevelManager::SubscribeOnLevelLoad(onLevel);
    LevelManager::SubscribeOnLevelRestart(onLevel);
    QuendoLibrary::QuendoBehaviour::SubscribeOnUpdate(onHook);
    QuendoScripting::StateMachine::SubscribeOnStateChanged(onState);
    // The level goes from 1 to 2, so a number carried over would show in the second run.
    first.e.CreateObject("levels").AddComponent<LevelManager>()->NextLevel();
    ASSERT_NE(Radio::Instance(), nullptr);
    first.e.Destroy(&Radio::Instance()->gameObject());
    ASSERT_NE(Ledger::Instance(), nullptr);
    first.e.CreateObject("container").AddComponent<RoeContainer>();
    first.e.CreateObject("hub").AddComponent<Hub>();
    first.Frames(1);
    EXPECT_EQ(Radio::Instance(), nullptr);  // shut down for the rest of this run
    EXPECT_NE(RoeContainer::instance(), nullptr);
    EXPECT_EQ(first.assetLoads, 1);
    EXPECT_EQ(LevelManager::Level(), 2);
    EXPECT_GT(calls, 0);
  }

  // Created only after the block above has destroyed the first engine, so the static accessors
  // used from here on answer for this one.
  GameRun second;
  // Cleared because the first run did call the handlers; from here any count other than 0 is a
  // leak.
  calls = 0;
  EXPECT_EQ(LevelManager::Level(), 1);
  for (auto* list : {&LevelManager::OnLevelStart(), &LevelManager::OnLevelFail(), &LevelManager::OnLevelComplete()})
    EXPECT_FALSE(list->HasHandlers());
  second.e.CreateObject("hub").AddComponent<Hub>();
  second.Frames(2);
  EXPECT_EQ(calls, 0);  // no handler of the first run is called
  EXPECT_NE(Radio::Instance(), nullptr);  // not shut down
  EXPECT_EQ(RoeContainer::instance(), nullptr);
  EXPECT_NE(Ledger::Instance(), nullptr);
  EXPECT_EQ(second.assetLoads, 1);  // loaded again, from this run's resources
}

}  // namespace
