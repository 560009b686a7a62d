// Every scene and template the game ships builds through the real content loader, with the
// game's types, without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "EngineFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/io/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "game/GameTypes.h"
#include "game/economy/Land.h"
#include "game/economy/LandBrain.h"
#include "game/fish/Fish.h"
#include "game/fish/FishBrain.h"
#include "game/currency/CurrencyManager.h"
#include "game/ui/LevelRoeKinds.h"
#include "game/ui/RoeCounterShelf.h"

namespace {

const std::filesystem::path kData = RR_SOURCE_DIR "/data";

std::vector<std::string> FileNames(const char* folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kData / folder))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ShippedContentTest : public testing_support::EngineTest {
 protected:
  // A fresh engine for each file, so that one file's objects and singletons cannot hide
  // another's faults.
  void Restart() {
    RestartEngine();
    engine::Content::Install(*engine, game::MakeTypeRegistry(), kData);
  }
  std::string Errors() const {
    std::string all;
    for (const auto& e : logs->entries)
      if (e.level == engine::LogLevel::Error) all += "\n  " + e.message;
    return all;
  }
};

TEST_F(ShippedContentTest, EverySceneLoadsAndRunsItsFirstFramesWithoutAnError) {
  const std::vector<std::string> scenes = FileNames("scenes");
  for (const char* expected : {"Base", "Level 0", "Level 1", "Level 2", "Level 3", "Fish Sandbox"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), expected), scenes.end()) << expected;
  for (const std::string& name : scenes) {
    Restart();
    if (name.rfind("Level ", 0) == 0) {
      ASSERT_TRUE(testing_support::LoadBaseScene(*engine)) << Errors();
    }
    EXPECT_NE(engine->scenes().LoadScene(name), nullptr) << name;
    Frames(3);
    EXPECT_EQ(Errors(), "") << name;
  }
}

TEST_F(ShippedContentTest, EveryTemplateInstantiatesWithoutAnError) {
  const std::vector<std::string> templates = FileNames("templates");
  ASSERT_FALSE(templates.empty());
  for (const std::string& name : templates) {
    Restart();
    engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Main");
    auto* tmpl = engine->resources().Load<engine::ObjectTemplate>(name);
    ASSERT_NE(tmpl, nullptr) << name << Errors();
    EXPECT_NE(engine->Instantiate(*tmpl, {0, 0.85f, 0}, {}), nullptr) << name;
    Frames(3);
    EXPECT_EQ(Errors(), "") << name;
  }
}

// The four levels are four places of growing difficulty in the order a player meets them
// (Level 1, 2 and 3, then Level 0, where the loop of the level manager starts): each holds
// three to eight fish of two to four kinds (plots' fish included, bought or not), and from
// level to level its fish are harder on the whole (a fish's hardness is the fisherman's speed
// factor times the roller's force while he presses it, so a harder fish has less) and each of
// its plots costs more.
TEST_F(ShippedContentTest, EachLevelHoldsHarderFishAndDearerPlotsThanTheOneBefore) {
  float lastHardness = 1e9f;
  std::vector<int32_t> lastPrices;
  for (int level : {1, 2, 3, 0}) {
    const std::string name = "Level " + std::to_string(level);
    Restart();
    ASSERT_TRUE(testing_support::LoadBaseScene(*engine)) << Errors();
    engine::Scene* scene = engine->scenes().LoadScene(name);
    ASSERT_NE(scene, nullptr) << name << Errors();
    std::vector<Fish*> fish;
    std::vector<Land*> plots;
    for (engine::SceneObject* root : scene->rootObjects()) {
      root->GetComponentsInChildren<Fish>(fish, true);
      root->GetComponentsInChildren<Land>(plots, true);
    }
    std::set<const FishBrain*> kinds;
    float hardness = 0;
    for (Fish* f : fish) {
      ASSERT_NE(f->brain.Get(), nullptr) << name;
      kinds.insert(f->brain.Get());
      hardness += f->brain->hardness;
    }
    EXPECT_GE(fish.size(), 3u) << name;
    EXPECT_LE(fish.size(), 8u) << name;
    EXPECT_GE(kinds.size(), 2u) << name;
    EXPECT_LE(kinds.size(), 4u) << name;
    hardness /= static_cast<float>(fish.size());
    EXPECT_LT(hardness, lastHardness) << name << ": its fish are no harder than the level before's";
    lastHardness = hardness;

    std::vector<int32_t> prices;
    for (Land* plot : plots) {
      ASSERT_NE(plot->brain.Get(), nullptr) << name;
      EXPECT_EQ(plot->brain->GetName().rfind("Level" + std::to_string(level) + "Land", 0), 0u)
          << name << " sells a plot of another level: " << plot->brain->GetName();
      prices.push_back(plot->brain->currency.Count());
    }
    std::sort(prices.begin(), prices.end());
    ASSERT_GE(prices.size(), 6u) << name;
    if (!lastPrices.empty()) {
      ASSERT_EQ(prices.size(), lastPrices.size()) << name;
      for (size_t i = 0; i < prices.size(); ++i) EXPECT_GT(prices[i], lastPrices[i]) << name << ", plot price " << i;
    }
    lastPrices = prices;
  }
}

}  // namespace

namespace {

// Each level lists the roe kinds its fish give, and while it is loaded the gameplay screen
// shows exactly those roe counters, in one centred row.
TEST_F(ShippedContentTest, EachLevelShowsTheCountersOfTheRoeKindsItsFishGive) {
  using QuendoGames::UITemplate::LevelRoeKinds;
  using QuendoGames::UITemplate::RoeCounterShelf;
  for (int level = 0; level < 4; ++level) {
    const std::string name = "Level " + std::to_string(level);
    Restart();
    engine->prefs().SetInt("Player_Level", level == 0 ? 4 : level);
    ASSERT_TRUE(engine->scenes().LoadScene("Base")) << Errors();
    for (int i = 0; i < 10 && !engine->scenes().GetSceneByName(name); ++i) Frames(1);
    engine::Scene* scene = engine->scenes().GetSceneByName(name);
    ASSERT_NE(scene, nullptr) << name << Errors();
    Frames(1);
    std::vector<Fish*> fish;
    std::vector<LevelRoeKinds*> lists;
    for (engine::SceneObject* root : scene->rootObjects()) {
      root->GetComponentsInChildren<Fish>(fish, true);
      root->GetComponentsInChildren<LevelRoeKinds>(lists, true);
    }
    ASSERT_EQ(lists.size(), 1u) << name;
    std::set<int32_t> given, listed(lists[0]->kinds.begin(), lists[0]->kinds.end());
    for (Fish* f : fish) given.insert(static_cast<int32_t>(f->brain->roe->type));
    EXPECT_EQ(listed, given) << name;

    auto* shelf = engine->FindObjectOfType<RoeCounterShelf>();
    ASSERT_NE(shelf, nullptr);
    uint32_t expected = 0;
    for (int32_t kind : given) expected |= 1u << (kind - 1);
    EXPECT_EQ(shelf->shown(), expected) << name;
    float sum = 0;
    for (size_t i = 0; i < shelf->counters.size(); ++i) {
      engine::SceneObject* counter = shelf->counters[i].Get();
      ASSERT_NE(counter, nullptr);
      EXPECT_EQ(counter->activeSelf(), ((expected >> i) & 1u) != 0) << name << ", counter " << i;
      if (counter->activeSelf()) sum += counter->transform().Find("Pill")->gameObject().GetComponent<engine::UIElement>()->anchoredPosition.x;
    }
    EXPECT_NEAR(sum, 0.0f, 0.01f) << name << ": the row is not centred";
  }
}

// Roe of a kind the level's fish do not give (carried over from an earlier level) is in the
// container all the same: its counter shows while any is held, and goes when it is sold.
TEST_F(ShippedContentTest, RoeHeldOfAKindTheLevelDoesNotGiveHasItsCounterToo) {
  using QuendoGames::UITemplate::LevelRoeKinds;
  using QuendoGames::UITemplate::RoeCounterShelf;
  Restart();
  engine->prefs().SetInt("Player_Level", 3);
  ASSERT_TRUE(engine->scenes().LoadScene("Base")) << Errors();
  for (int i = 0; i < 10 && !engine->scenes().GetSceneByName("Level 3"); ++i) Frames(1);
  Frames(1);
  auto* shelf = engine->FindObjectOfType<RoeCounterShelf>();
  auto* kinds = engine->FindObjectOfType<LevelRoeKinds>();
  auto* wallet = QCurrency::CurrencyManager::Instance();
  ASSERT_TRUE(shelf && kinds && wallet);
  int32_t missing = -1;
  for (int32_t kind = 1; kind <= 4 && missing < 0; ++kind)
    if (!kinds->Has(kind)) missing = kind;
  ASSERT_GE(missing, 1) << "Level 3 gives every kind of roe";
  const uint32_t bit = 1u << (missing - 1);
  EXPECT_EQ(shelf->shown() & bit, 0u);

  const auto type = static_cast<QCurrency::CurrencyType>(missing);
  wallet->Add(5, type);
  Frames(1);
  EXPECT_NE(shelf->shown() & bit, 0u);
  EXPECT_TRUE(shelf->counters[missing - 1]->activeSelf());
  float sum = 0;
  for (auto& counter : shelf->counters)
    if (counter->activeSelf())
      sum += counter->transform().Find("Pill")->gameObject().GetComponent<engine::UIElement>()->anchoredPosition.x;
  EXPECT_NEAR(sum, 0.0f, 0.01f) << "the row is not centred";

  wallet->Remove(5, type);
  Frames(1);
  EXPECT_EQ(shelf->shown() & bit, 0u);
}

}  // namespace
