// Level event listeners and the two analytics services, with in-memory recorders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/io/Prefs.h"
#include "engine/core/Scene.h"
#include "game/frame/FlurryInit.h"
#include "game/frame/GAEvent.h"
#include "game/frame/LevelEventListener.h"
#include "game/frame/LevelManager.h"
#include "game/frame/analytics/AnalyticsServices.h"
#include "game/frame/analytics/ApiKey.h"
#include "game/frame/analytics/EventRecorder.h"
#include "game/frame/analytics/ProgressionRecorder.h"

namespace {

using namespace QuendoLibrary;

// Ten upper-case letters followed by ten digits. The malformed keys further down are close
// variants of it, so each is turned down for a single property.
constexpr const char* kValidKey = "ABCDEFGHIJ0123456789";

class LevelEventsTest : public testing_support::EngineTest {
 protected:
  // The recorders are member initialisers, so they already exist when this body hands them to the
  // engine's shared state. That happens before any test creates a component that might look them
  // up.
  LevelEventsTest() {
    auto& services = engine->state<AnalyticsServices>();
    services.first = first;
    services.second = second;
  }
  // A base scene with a level manager; the level scenes are empty.
  void Boot() {
    // The level scenes are registered before "Base" is loaded, so the manager created there finds
    // its targets.
    auto& scenes = engine->scenes().codeScenes();
    for (int i = 0; i < LevelManager::MAX_LEVEL; ++i)
      scenes.Register(LevelManager::SceneNameFor(i), [](engine::Scene&, engine::Engine&) {});
    scenes.Register("Base", [](engine::Scene& s, engine::Engine& e) {
      e.CreateObject("LevelManager", &s).AddComponent<LevelManager>();
    });
    engine->scenes().LoadScene("Base");
  }
  // Every call creates another object with its own listener, and all of them write to the one
  // `heard` list. A doubled line therefore means two live subscriptions.
  LevelEventListener* Listener() {
    auto* l = engine->CreateObject("Listener").AddComponent<LevelEventListener>();
    l->OnLevelLoad.AddListener([this](int level) { heard.push_back("load " + std::to_string(level)); });
    l->OnLevelStart.AddListener([this](int level) { heard.push_back("start " + std::to_string(level)); });
    l->OnLevelFail.AddListener([this](int level) { heard.push_back("fail " + std::to_string(level)); });
    l->OnLevelComplete.AddListener([this](int level) { heard.push_back("complete " + std::to_string(level)); });
    return l;
  }
  // Raises the static events directly, so tests can use it without Boot(). Load is left out
  // because the manager raises that one itself.
  static void RaiseStartFailComplete(int level) {
    LevelManager::OnLevelStart().Invoke(level);
    LevelManager::OnLevelFail().Invoke(level);
    LevelManager::OnLevelComplete().Invoke(level);
  }
  // The key has to be in the shared state before the component exists. The frame that follows lets
  // the component run once, so callers see the outcome of its start.
  FlurryInit* Flurry(const std::string& key) {
    engine->state<AnalyticsServices>().apiKey = key;
    engine->state<AnalyticsServices>().apiKeySource = "FLURRY_API_KEY";
    auto* f = engine->CreateObject("Flurry").AddComponent<FlurryInit>();
    Frames(1);
    return f;
  }

  std::shared_ptr<ProgressionRecorder> first = std::make_shared<ProgressionRecorder>();
  std::shared_ptr<EventRecorder> second = std::make_shared<EventRecorder>();
  std::vector<std::string> heard;
};

TEST_F(LevelEventsTest, ListenerForwardsEveryLevelEventWithItsNumber) {
  engine->prefs().SetInt(LevelManager::LEVEL_PREFS, 2);
  // Subscribed before Boot(), so the first load is not missed. "load 2" comes from the manager
  // reading the stored 2; the other three lines come from the hand-raised events.
  Listener();
  Boot();
  Frames(3);
  RaiseStartFailComplete(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"load 2", "start 2", "fail 2", "complete 2"}));
}

TEST_F(LevelEventsTest, DisabledOrDestroyedListenerHearsNothing) {
  Listener()->SetEnabled(false);
  // This is a second listener, not the one disabled above. The frame after it lets the destruction
  // take effect before events are raised.
  engine->Destroy(&Listener()->gameObject());
  Frames(1);
  Boot();
  Frames(3);
  RaiseStartFailComplete(1);
  EXPECT_TRUE(heard.empty());

  auto* again = Listener();
  again->SetEnabled(false);
  again->SetEnabled(true);
  LevelManager::OnLevelFail().Invoke(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"fail 4"})) << "re-enabled once, subscribed once";
}

TEST_F(LevelEventsTest, GAEventInitialisesOnCreationAndNamesProgressionsLevelN) {
  engine->CreateObject("GA").AddComponent<GAEvent>();
  // No frame has run yet, so the service must be initialised while the component is being added.
  EXPECT_EQ(first->initializeCalls, 1);
  LevelManager::OnLevelFail().Invoke(5);
  ASSERT_EQ(first->events.size(), 1u);
  EXPECT_EQ(first->events[0], (ProgressionRecorder::Event{ProgressionStatus::Fail, "level5"}));

  first->events.clear();
  RaiseStartFailComplete(12);
  EXPECT_EQ(first->events, (std::vector<ProgressionRecorder::Event>{{ProgressionStatus::Start, "level12"},
                                                                   {ProgressionStatus::Fail, "level12"},
                                                                   {ProgressionStatus::Complete, "level12"}}));
}

TEST_F(LevelEventsTest, TwoGAEventsSendTwiceAndADisabledOneNotAtAll) {
  engine->CreateObject("GA 1").AddComponent<GAEvent>();
  // This local hides the fixture's `second`: here it is a component, not the event recorder. Two
  // enabled components give 2 events; after one is disabled the next completion adds only 1, which
  // makes 3.
  auto* second = engine->CreateObject("GA 2").AddComponent<GAEvent>();
  LevelManager::OnLevelComplete().Invoke(3);
  EXPECT_EQ(first->events.size(), 2u);
  second->SetEnabled(false);
  LevelManager::OnLevelComplete().Invoke(3);
  EXPECT_EQ(first->events.size(), 3u);
}

TEST_F(LevelEventsTest, GAEventIgnoresLevelLoadsAndRestarts) {
  engine->CreateObject("GA").AddComponent<GAEvent>();
  Boot();
  Frames(3);
  // Boot() has already caused one level load and this causes another plus a restart. Neither may
  // show up as a progression.
  engine->FindObjectOfType<LevelManager>()->RestartLevel();
  Frames(5);
  EXPECT_TRUE(first->events.empty());
}

TEST_F(LevelEventsTest, FlurryInitStartsWithTheOptionsInOrderThenLocation) {
  auto* flurry = Flurry(kValidKey);
  ASSERT_TRUE(second->started);
  EXPECT_EQ(second->startKey, kValidKey);
  EXPECT_TRUE(second->startOptions.crashReporting);
  EXPECT_TRUE(second->startOptions.logging);
  EXPECT_EQ(second->startOptions.logLevel, EventLogLevel::Verbose);
  EXPECT_TRUE(second->startOptions.messaging);
  flurry->SendLevelStartEvent();
  flurry->SendLevelFailEvent();
  flurry->SendLevelCompleteEvent();
  EXPECT_EQ(second->calls, (std::vector<std::string>{"configure and start", "location on", "level started",
                                                     "level failed", "level completed"}));
  // The log shows the key only in its masked form, the first four characters and an ellipsis.
  EXPECT_EQ(logs->Count(engine::LogLevel::Info,
                        "crash reporting on, logging on, log level verbose, in-app messaging on, API key ABCD…"),
            1);
  EXPECT_FALSE(logs->Contains(kValidKey));
}

// A malformed key warns; a missing one is the usual case and is one information line.
TEST_F(LevelEventsTest, MissingOrMalformedKeyLeavesTheServiceUnstartedWithOneLine) {
  // In order: empty, lower case, 19 characters, 21 characters, a space inside 20, and 19 good
  // characters followed by a two-byte UTF-8 letter. The last one is 20 characters to a reader but
  // 21 bytes.
  const char* keys[] = {"", "abcdefghij0123456789", "ABCDEFGHIJ012345678", "ABCDEFGHIJ01234567890",
                        "ABCDEFGHIJ 123456789", "ABCDEFGHIJ012345678\xc3\x89"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    RestartEngine();
    // The fixture's constructor filled in only the first engine's services, so the new engine has
    // to be given a recorder again. A fresh one also keeps calls from an earlier key out of the
    // checks.
    second = std::make_shared<EventRecorder>();
    engine->state<AnalyticsServices>().second = second;
    FlurryInit* flurry = Flurry(key);
    flurry->SendLevelStartEvent();
    Frames(2);
    EXPECT_FALSE(second->started);
    EXPECT_TRUE(second->calls.empty());
    EXPECT_EQ(logs->Count(*key ? engine::LogLevel::Warning : engine::LogLevel::Info,
                          "Second analytics service not started"),
              1);
    // The empty key is skipped because find("") matches at position 0 of any string, which would
    // fail the check for every entry.
    if (*key) {
      for (const auto& entry : logs->entries) EXPECT_EQ(entry.message.find(key), std::string::npos) << entry.message;
    }
  }
}

TEST_F(LevelEventsTest, WithoutAnalyticsTheComponentsDoNothingAndSayNothing) {
  // Clears both service pointers, so the components run with no service to call and must not log
  // about it either.
  engine->state<AnalyticsServices>() = {};
  engine->CreateObject("GA").AddComponent<GAEvent>();
  auto* flurry = engine->CreateObject("Flurry").AddComponent<FlurryInit>();
  Frames(1);
  RaiseStartFailComplete(1);
  flurry->SendLevelCompleteEvent();
  EXPECT_TRUE(logs->entries.empty());
}

TEST(ApiKey, TwentyUpperCaseLettersOrDigitsAndShownByItsFirstFour) {
  EXPECT_TRUE(ApiKey::IsValid(kValidKey));
  EXPECT_TRUE(ApiKey::IsValid("00000000000000000000"));
  // The keys with a hyphen and with a newline are exactly 20 characters long, so a length check
  // alone would let them through.
  for (const char* bad : {"", "ABCDEFGHIJ012345678", "ABCDEFGHIJ01234567890", "abcdefghij0123456789",
                          "ABCDEFGHIJ-123456789", "ABCDEFGHIJ\n123456789"})
    EXPECT_FALSE(ApiKey::IsValid(bad)) << bad;
  EXPECT_EQ(ApiKey::Mask(kValidKey), "ABCD…");
}

}  // namespace
