// The screen manager, its screens and the controller, on a small canvas of screens whose
// show animations are fades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frame/LevelManager.h"
#include "game/ui/GameplayUIScreen.h"
#include "game/ui/MainUIScreen.h"
#include "game/ui/Q_UIManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreenChangedEventArgs.h"

namespace {

using namespace QuendoLibrary;
using namespace QuendoLibrary::UI;
using namespace QuendoGames::UITemplate;

class UIScreensTest : public testing_support::EngineTest {
 protected:
  // The manager's object stays inactive while the screens are being added, because the manager
  // takes in its panels when it is enabled. The canvas is the parent of each screen.
  UIScreensTest() {
    root = &engine->CreateObject("Canvas");
    root->AddComponent<engine::Canvas>();
    managerObject = &engine->CreateObject("Manager");
    managerObject->SetActive(false);  // fields first, then the created hook
    manager = managerObject->AddComponent<Q_UIManager>();
  }
  // Makes a screen with a fade from 0 to 1 over 0.2 s and lists it with the manager. The object's
  // name is the name the screen answers to. Call it before Start: a panel listed later is not
  // registered until the manager is enabled again.
  template <class Screen>
  Screen* AddScreen(const std::string& name) {
    auto& object = engine->CreateObject(name, nullptr, &root->transform());
    object.AddComponent<engine::CanvasGroup>();
    auto* fade = object.AddComponent<engine::TweenAnimation>();
    fade->kind = engine::TweenAnimationKind::Fade;
    fade->from = {0, 0, 0};
    fade->to = {1, 0, 0};
    fade->duration = 0.2f;
    auto* screen = object.AddComponent<Screen>();
    screen->m_Animation = fade;
    manager->m_Panels.push_back(screen);
    return screen;
  }
  // Activating the object runs the manager's hooks, which subscribe the listed screens.
  void Start() { managerObject->SetActive(true); }
  void Raise(const std::string& name) {
    // The arguments live only for the duration of the call, so this relies on the screens being
    // told before Raise returns.
    UIScreenChangedEventArgs args(name);
    manager->Raise(args);
  }
  // The alpha each screen's fade has reached after the animations have run.
  float Shown(Q_UIScreen* screen) {
    // Twelve frames are 0.4 s, twice the length of a fade, so any fade under way on the other
    // screens ends as well.
    Frames(12);
    return screen->gameObject().GetComponent<engine::CanvasGroup>()->alpha;
  }

  engine::SceneObject* root = nullptr;
  engine::SceneObject* managerObject = nullptr;
  Q_UIManager* manager = nullptr;
};

TEST_F(UIScreensTest, RaisingAScreenOpensItClosesTheOthersAndLogsIt) {
  auto* main = AddScreen<MainUIScreen>("Main");
  auto* gameplay = AddScreen<GameplayUIScreen>("Gameplay");
  Start();
  // Registering does not open anything; a screen waits for its name to be raised.
  EXPECT_FALSE(main->IsActive());
  EXPECT_FALSE(gameplay->IsActive());

  Raise("Main");
  EXPECT_TRUE(main->IsActive());
  EXPECT_FLOAT_EQ(Shown(main), 1.0f);

  Raise("Gameplay");
  EXPECT_FALSE(main->IsActive());
  EXPECT_TRUE(gameplay->IsActive());
  EXPECT_FLOAT_EQ(Shown(main), 0.0f);  // played backwards
  EXPECT_FLOAT_EQ(Shown(gameplay), 1.0f);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Open Gameplay"), 1);
}

// The name is compared with that of the screen's object, letter case included, so both twins open
// together. A name without a match closes them through the same path that closes the other
// screens, and it is still logged.
TEST_F(UIScreensTest, ScreenNamesMatchExactlyAndAnUnknownNameClosesEverything) {
  auto* main = AddScreen<MainUIScreen>("Main");
  auto* twin = AddScreen<GameplayUIScreen>("Main");  // two objects of the same name
  Start();
  Raise("Main");
  EXPECT_TRUE(main->IsActive());
  EXPECT_TRUE(twin->IsActive());

  Raise("main");
  EXPECT_FALSE(main->IsActive());
  EXPECT_FALSE(twin->IsActive());
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Open main"), 1);
}

// Counts its notifications.
class CountingScreen : public MainUIScreen {
 public:
  int opened = 0;
  void Open() override {
    MainUIScreen::Open();
    ++opened;
  }
};

// The manager does not remove duplicates: two list entries make two subscriptions and two calls of
// Open. Disabling must drop both.
TEST_F(UIScreensTest, AScreenListedTwiceIsToldTwiceUntilTheManagerIsDisabled) {
  auto* screen = AddScreen<CountingScreen>("Main");
  manager->m_Panels.push_back(screen);
  Start();
  Raise("Main");
  EXPECT_EQ(screen->opened, 2);
  EXPECT_EQ(manager->OnPanelChanged.Count(), 2u);

  manager->SetEnabled(false);
  EXPECT_EQ(manager->OnPanelChanged.Count(), 0u);
  Raise("Main");  // reaches no screen, still logged
  EXPECT_EQ(screen->opened, 2);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Open Main"), 2);
}

// Disabling removes the subscriptions and enabling adds them from the list. If disabling left them
// behind, the screen would be told twice here.
TEST_F(UIScreensTest, ReEnablingTheManagerRegistersEachScreenOnce) {
  auto* screen = AddScreen<CountingScreen>("Main");
  Start();
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  Raise("Main");
  EXPECT_EQ(screen->opened, 1);
  manager->UnRegister(screen);
  manager->UnRegister(screen);  // not registered any more: ignored
  Raise("Main");
  EXPECT_EQ(screen->opened, 1);
}

TEST_F(UIScreensTest, OpeningAnOpenScreenPlaysItsAnimationAgain) {
  auto* main = AddScreen<MainUIScreen>("Main");
  Start();
  Raise("Main");
  EXPECT_FLOAT_EQ(Shown(main), 1.0f);
  // Runs the fade back for two frames without telling the manager, so the screen still counts as
  // open while its alpha is falling. Raising the name again must play the animation forwards even
  // though the active state does not change.
  main->m_Animation->PlayBackward();
  Frames(2);
  Raise("Main");
  EXPECT_TRUE(main->m_Animation->IsPlaying());
  EXPECT_FLOAT_EQ(Shown(main), 1.0f);
}

// Failing opens "Fail", completing opens "Complete" and starting opens "Gameplay". "Main" belongs
// to none of these events, so it must stay closed throughout.
TEST_F(UIScreensTest, ControllerShowsTheScreenOfEachLevelEvent) {
  auto* main = AddScreen<MainUIScreen>("Main");
  auto* gameplay = AddScreen<GameplayUIScreen>("Gameplay");
  auto* complete = AddScreen<MainUIScreen>("Complete");
  auto* fail = AddScreen<MainUIScreen>("Fail");
  Start();
  auto* controller = engine->CreateObject("Controller").AddComponent<UIController>();
  controller->manager = manager;

  const std::vector<std::pair<LevelCallBack*, Q_UIScreen*>> cases = {
      {&LevelManager::OnLevelStart(), gameplay},
      {&LevelManager::OnLevelFail(), fail},
      {&LevelManager::OnLevelComplete(), complete},
  };
  for (const auto& [event, expected] : cases) {
    event->Invoke(3);
    // Checks all four screens after each event, so a screen left open by the previous event is
    // caught too.
    for (Q_UIScreen* s : std::vector<Q_UIScreen*>{main, gameplay, complete, fail})
      EXPECT_EQ(s->IsActive(), s == expected) << s->gameObject().GetName();
  }
  // The loop ends with the completion event. A disabled controller no longer listens, so the next
  // start must leave that screen open.
  controller->SetEnabled(false);
  LevelManager::OnLevelStart().Invoke(3);
  EXPECT_FALSE(gameplay->IsActive());
  EXPECT_TRUE(complete->IsActive());
}

// Dispose(false) marks the arguments as disposed but keeps their contents, and the mark then
// blocks a later Dispose(true). Without an argument, Dispose clears both the name and the extra
// information.
TEST(UIScreenChangedEventArgs, DisposingClearsOnceAndOnlyWhenManaged) {
  UIScreenChangedEventArgs unmanaged("Main", {1, std::string("x")});
  unmanaged.Dispose(false);
  EXPECT_TRUE(unmanaged.disposed());
  unmanaged.Dispose(true);  // already disposed: nothing happens
  EXPECT_EQ(unmanaged.screenName, "Main");
  EXPECT_EQ(unmanaged.extraInfo.size(), 2u);

  UIScreenChangedEventArgs managed("Fail");
  managed.Dispose();
  EXPECT_TRUE(managed.screenName.empty());
  EXPECT_TRUE(managed.extraInfo.empty());
}

}  // namespace
