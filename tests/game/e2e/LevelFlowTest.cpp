// The level flow from the shipped content files, run headless: the main screen, the first
// press, the last plot bought, the complete screen and "Next"; restarting from the pause
// menu; closing and reopening the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/Land.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/Q_UIScreen.h"

using engine::InputTime;
using QuendoLibrary::LevelManager;

namespace {

// Plays the shipped game headless through a scripted thumb. Boot brings the program up to the main
// screen, the helpers press, tap and buy while running frames, and heard gathers the level events
// in order, so one string comparison checks both which events came and that none came twice.
class LevelFlow : public testing_support::EngineTest {
 protected:
  LevelFlow() { Boot(); }
  // Runs from the constructor and again after RestartEngine, since a new engine needs its own
  // input, content and handlers. ASSERT_TRUE needs a function returning void, which a constructor
  // is not; when it fails it leaves only Boot, and the test body still runs.
  void Boot() {
    auto input = std::make_unique<engine::ScriptedInputSource>(*engine);
    // The raw pointer has to be taken before the move hands the source over. It goes stale with
    // its engine, and the next Boot replaces it.
    thumb = input.get();
    engine::InstallHeadlessRuntime(*engine, std::move(input));
    engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    // Subscribed before the scene loads, so that an event raised during loading would be heard
    // too.
    LevelManager::OnLevelStart() += Note("start");
    LevelManager::OnLevelComplete() += Note("complete");
    LevelManager::OnLevelFail() += Note("fail");
    engine->scenes().LoadScene("Base");
    ASSERT_TRUE(RunUntil([&] { return Open("Main"); }, 3));
  }
  // Builds a handler from this object, a key that differs for each event, and the function that
  // appends to heard, for example "start 1; ".
  QuendoLibrary::LevelCallBack::HandlerType Note(std::string what) {
    return {this, what == "start" ? &kStart : what == "fail" ? &kFail : &kComplete,
            [this, what](int level) { heard += what + " " + std::to_string(level) + "; "; }};
  }
  // Counts 30 frames to the second, so 3 seconds is at most 90 frames. The condition is tested
  // before each frame and once more after the last, so one that already holds costs no frame.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // The first screen of that name decides. A name that no screen bears also reads as closed.
  bool Open(const std::string& name) {
    for (auto* s : engine->FindObjectsOfType<QuendoLibrary::UI::Q_UIScreen>())
      if (s->gameObject().GetName() == name) return s->IsActive();
    return false;
  }
  Fisherman* fisherman() { return engine->FindObjectOfType<Fisherman>(); }
  void PressJoystick() {
    const engine::Vec2 at = fisherman()->joystick->screenPosition();
    thumb->Tap(InputTime::Frame(thumb->nextFrame()), at);
    Frames(3);
  }
  // Presses the first button of that name where it stands on the screen, then gives the press
  // three frames to take effect. A missing button is recorded as a failure but does not stop the
  // test.
  void Tap(const std::string& buttonName) {
    for (auto* b : engine->FindObjectsOfType<engine::Button>()) {
      if (b->gameObject().GetName() != buttonName) continue;
      thumb->Tap(InputTime::Frame(thumb->nextFrame()), b->screenPosition());
      Frames(3);
      return;
    }
    ADD_FAILURE() << "no button " << buttonName;
  }
  // Pays every plot but `left` of the level in full.
  void BuyPlots(int left = 0) {
    for (Land* land : engine->FindObjectsOfType<Land>()) {
      // Skips the first `left` plots found: with left = 1 the first is passed over and left drops
      // to 0, so the second and later ones are paid.
      if (left-- > 0) continue;
      // Paid straight into the plot's brain rather than through the wallet, so tests can compare
      // gold exactly afterwards. A plot already bought has price 0 and is paid 0.
      land->brain->Pay(land->Price());
    }
    Frames(2);
  }
  int Bought() {
    int n = 0;
    // A price of 0 marks a plot as bought; the comparison adds 1 for each such plot.
    for (Land* land : engine->FindObjectsOfType<Land>()) n += land->Price() == 0;
    return n;
  }
  int32_t Gold() { return QCurrency::CurrencyManager::Instance()->GetCount(QCurrency::CurrencyType::GOLD); }

  // Only the addresses matter, as keys for Note. The values are equal, but three separate objects
  // have three different addresses.
  static constexpr char kStart = 0, kFail = 0, kComplete = 0;
  engine::ScriptedInputSource* thumb = nullptr;
  std::string heard;
};

TEST_F(LevelFlow, FromTheMainScreenThroughTheLastPlotToTheNextLevel) {
  EXPECT_FALSE(Open("Gameplay"));
  EXPECT_TRUE(heard.empty());

  PressJoystick();
  EXPECT_EQ(heard, "start 1; ");
  EXPECT_TRUE(Open("Gameplay"));
  EXPECT_FALSE(Open("Main"));

  BuyPlots(1);  // one plot still for sale: not won yet
  EXPECT_TRUE(Open("Gameplay"));
  BuyPlots();
  EXPECT_EQ(heard, "start 1; complete 1; ");
  EXPECT_TRUE(Open("Complete"));
  EXPECT_FALSE(fisherman()->joystick->gameObject().activeSelf());  // the fisherman stops

  Frames(15);  // the screen fades in
  Tap("Next Button");
  ASSERT_TRUE(RunUntil([&] { return Open("Main") && LevelManager::Level() == 2; }, 3));
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 2");
  // Once for Level 1 at boot and once for Level 2; a third would mean the screen was opened twice
  // for one level.
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Open Main"), 2);
  PressJoystick();
  EXPECT_EQ(heard, "start 1; complete 1; start 2; ");
}

TEST_F(LevelFlow, RestartFromThePauseMenuShowsFailAndKeepsPlotsAndGold) {
  PressJoystick();
  // Three plots stay for sale, so the level is not won and can still be paused and restarted.
  BuyPlots(3);
  const int bought = Bought();
  QCurrency::CurrencyManager::Instance()->Add(250, QCurrency::CurrencyType::GOLD);

  Frames(15);
  Tap("Pause Button");
  auto* menu = engine->FindObjectOfType<QuendoGames::UITemplate::PauseMenu>();
  ASSERT_TRUE(menu->isOpen());
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  Frames(10);
  Tap("Restart");
  EXPECT_EQ(heard, "start 1; fail 1; ");
  EXPECT_TRUE(Open("Fail"));
  EXPECT_EQ(engine->time().timeScale(), 1.0f);

  ASSERT_TRUE(RunUntil([&] { return Open("Main"); }, 4));
  EXPECT_EQ(LevelManager::Level(), 1);
  Frames(2);
  EXPECT_EQ(Bought(), bought);
  EXPECT_EQ(Gold(), 250);
}

// A roe that has landed collects itself after a few seconds of unscaled time; with the menu
// open it stays where it is, while the menu's own panel plays.
TEST_F(LevelFlow, ThePauseMenuHoldsTheLevelButNotItsOwnAnimation) {
  PressJoystick();
  Fish* fish = engine->FindObjectOfType<Fish>();
  ASSERT_TRUE(fish && fish->brain && fish->brain->roe && fish->brain->roe->prefab);
  engine::SceneObject* made =
      engine->Instantiate(*fish->brain->roe->prefab, fish->GetMouthPosition(), engine::Quat::Identity());
  Roe* roe = made->GetComponent<Roe>();
  roe->Launch(0, fish->GetLaunchTarget());
  const QCurrency::CurrencyType kind = ToCurrencyType(roe->brain->type);
  auto* wallet = QCurrency::CurrencyManager::Instance();
  const int32_t before = wallet->GetCount(kind);
  // The roe must have landed before the pause, so that its own collecting is all that is left to
  // hold back.
  ASSERT_TRUE(RunUntil([&] { return roe->isCollectable; }, 3));

  Tap("Pause Button");
  auto* menu = engine->FindObjectOfType<QuendoGames::UITemplate::PauseMenu>();
  ASSERT_TRUE(menu->isOpen());
  // 240 frames, longer than the 6 seconds allowed for collecting after Resume, so a wait that ran
  // on during the pause would show.
  Frames(8 * 30);
  EXPECT_EQ(wallet->GetCount(kind), before);
  EXPECT_FALSE(roe->isCollected);
  ASSERT_TRUE(menu->m_Animation);
  EXPECT_EQ(menu->m_Animation->progress(), 1.0f) << "the menu's panel played while the level was held";

  menu->Resume();
  // The same roe still arrives, exactly once: the pause held its wait and did not cancel it.
  EXPECT_TRUE(RunUntil([&] { return wallet->GetCount(kind) == before + 1; }, 6));
}

TEST_F(LevelFlow, AContainerUpgradeBoughtWhileFullTakesTheRoeAtHisFeetAtOnce) {
  PressJoystick();
  auto* wallet = QCurrency::CurrencyManager::Instance();
  RoeContainer* container = fisherman()->container.Get();
  ASSERT_TRUE(container && container->brain);
  // Roe held in the wallet is what fills the container, so adding its whole capacity makes it full
  // without catching any.
  wallet->Add(container->brain->Capacity(), QCurrency::CurrencyType::ROE_0);
  ASSERT_TRUE(container->IsFull());
  Fish* fish = engine->FindObjectOfType<Fish>();
  engine::SceneObject* made =
      engine->Instantiate(*fish->brain->roe->prefab, fisherman()->transform().position(), engine::Quat::Identity());
  Roe* roe = made->GetComponent<Roe>();
  roe->isCollectable = true;  // landed at his feet
  Frames(10);
  EXPECT_FALSE(roe->isCollected) << "refused while full";
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "container is full."), 1) << "asked once, not every step";

  ToolShop* shop = engine->FindObjectOfType<ToolShop>();
  const int32_t level = shop->shopBrain->ContainerLevel();
  wallet->Add(*shop->shopBrain->ContainerCost(), QCurrency::CurrencyType::GOLD);
  shop->ContainerUpdate();
  EXPECT_EQ(shop->shopBrain->ContainerLevel(), level + 1);
  // Checked before any frame runs; the frame after it is for the roe to be picked up.
  EXPECT_FALSE(container->IsFull()) << "measured against the new capacity at once";
  Frames(1);
  EXPECT_TRUE(roe->isCollected);
}

// Productivity is the fisherman's walking speed: bought, it moves him faster at once, and
// it is still his after the program is closed and opened again.
TEST_F(LevelFlow, TheSpeedUpgradeQuickensHimAndSurvivesARestart) {
  PressJoystick();
  ToolShop* shop = engine->FindObjectOfType<ToolShop>();
  const ToolShopBrain& tools = *shop->shopBrain;
  ASSERT_EQ(tools.ProductivityLevel(), 0);
  const float authored = fisherman()->WalkSpeed();
  // Level 0 of the upgrade has to equal the speed set in the content, or owning no upgrade would
  // already change his walk.
  EXPECT_EQ(authored, tools.WalkSpeedAt(0));
  QCurrency::CurrencyManager::Instance()->Add(*tools.ProductivityCost(), QCurrency::CurrencyType::GOLD);
  shop->ProductivityUpdate();
  EXPECT_EQ(tools.ProductivityLevel(), 1);
  EXPECT_EQ(fisherman()->WalkSpeed(), tools.WalkSpeedAt(1));
  EXPECT_GT(fisherman()->WalkSpeed(), authored);

  // Shutdown, a fresh engine and Boot stand for closing and reopening. Objects found earlier, shop
  // and tools among them, belong to the old engine, so the shop is looked up again.
  engine->Shutdown();
  RestartEngine();
  Boot();
  Frames(2);
  ToolShop* again = engine->FindObjectOfType<ToolShop>();
  EXPECT_EQ(again->shopBrain->ProductivityLevel(), 1);
  EXPECT_EQ(fisherman()->WalkSpeed(), again->shopBrain->WalkSpeedAt(1));
}

TEST_F(LevelFlow, ReopeningTheProgramResumesTheLevelWithItsPlotsAndGold) {
  PressJoystick();
  BuyPlots();
  Frames(15);
  Tap("Next Button");
  ASSERT_TRUE(RunUntil([&] { return Open("Main") && LevelManager::Level() == 2; }, 3));
  PressJoystick();
  BuyPlots(4);
  const int bought = Bought();
  QCurrency::CurrencyManager::Instance()->Add(75, QCurrency::CurrencyType::GOLD);

  engine->Shutdown();
  RestartEngine();
  heard.clear();
  Boot();
  EXPECT_EQ(LevelManager::Level(), 2);
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 2");
  Frames(2);
  EXPECT_EQ(Bought(), bought);
  EXPECT_EQ(Gold(), 75);
}

// Past the last level the loop plays Level 1's scene again as level 5. Its plots, bought as
// level 1, go back on sale, or the level would be won the moment it starts; what is bought
// as level 5 stays bought across a restart of the program.
TEST_F(LevelFlow, TheLoopPlaysALevelAgainWithItsPlotsOnSale) {
  // Four passes play levels 1 to 4, and the last "Next" leads to level 5, which reuses the scene
  // of level 1.
  for (int level = 1; level <= 4; ++level) {
    PressJoystick();
    BuyPlots();
    ASSERT_TRUE(Open("Complete")) << "level " << level;
    Frames(15);
    Tap("Next Button");
    ASSERT_TRUE(RunUntil([&] { return Open("Main") && LevelManager::Level() == level + 1; }, 3));
  }
  EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Level 1");
  Frames(2);
  EXPECT_EQ(Bought(), 0);
  PressJoystick();
  // A second of play, time for a wrongly remembered set of plots to win the level at once.
  Frames(30);
  EXPECT_TRUE(Open("Gameplay"));
  EXPECT_EQ(heard.find("complete 5"), std::string::npos);

  BuyPlots(4);
  const int bought = Bought();
  // With nothing bought, the comparison after the restart would be 0 with 0 and prove nothing.
  ASSERT_GT(bought, 0);
  engine->Shutdown();
  RestartEngine();
  heard.clear();
  Boot();
  EXPECT_EQ(LevelManager::Level(), 5);
  Frames(2);
  EXPECT_EQ(Bought(), bought);
}

}  // namespace
