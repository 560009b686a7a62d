// The shipped economy content: every level's tables fit the upgrade levels they can reach,
// every level's plots form a graph the player can buy to the end, and the site templates
// build with their references in place.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "engine/data/Content.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldSlider.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/IdleFisherman.h"
#include "game/economy/Land.h"
#include "game/economy/RoeShop.h"
#include "game/economy/ToolShop.h"

namespace {

// Loads the shipped economy assets by name for levels 0 to 3 with six plots each, and checks them
// as data before building the site templates. Load and Make report a missing asset as a test
// failure and return null, so callers test the result before using it. The table test compares
// list lengths and values, the plot test walks the links between plots as a graph, and the
// template test instantiates the objects in an empty scene and runs them for two frames.
constexpr int kLevels = 4;
constexpr int kPlots = 6;

class EconomyContentTest : public testing_support::EngineTest {
 protected:
  EconomyContentTest() {
    content = engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    // An empty scene gives the templates somewhere to be built without a shipped level's objects
    // running beside them.
    engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Main");
  }
  template <class T>
  T* Load(const std::string& name) {
    std::string error;
    // The cast gives null both for a failed load and for an asset of another type. EXPECT is used
    // because ASSERT cannot leave a function that returns a value.
    auto* asset = dynamic_cast<T*>(content->LoadAsset(T::StaticTypeName(), name, error));
    EXPECT_NE(asset, nullptr) << name << ": " << error;
    return asset;
  }
  engine::SceneObject* Make(const std::string& templateName) {
    auto* tmpl = Load<engine::ObjectTemplate>(templateName);
    if (!tmpl) return nullptr;
    engine::SceneObject* made = engine->Instantiate(*tmpl, {0, 0.85f, 0}, {});
    // The last log entry usually tells why the build failed; the empty check is needed because
    // back() on an empty list is undefined.
    EXPECT_NE(made, nullptr) << templateName << ": " << (logs->entries.empty() ? "" : logs->entries.back().message);
    return made;
  }
  // Builds the prefix of the asset names: L(2) + "RoeShop" gives "Level2RoeShop".
  static std::string L(int level) { return "Level" + std::to_string(level); }
  std::shared_ptr<engine::Content> content;
};

TEST_F(EconomyContentTest, EveryLevelsTablesConvertEachRoeKindAndPriceEveryReachableLevel) {
  for (int level = 0; level < kLevels; ++level) {
    RoeShopBrain* shop = Load<RoeShopBrain>(L(level) + "RoeShop");
    ToolShopBrain* tools = Load<ToolShopBrain>(L(level) + "ToolShop");
    IdleFishermanBrain* idle = Load<IdleFishermanBrain>(L(level) + "IdleFisherman");
    ASSERT_TRUE(shop && tools && idle) << level;
    std::set<int> kinds;
    for (const auto& row : shop->conversions) {
      EXPECT_GT(row.rate.x, 0);
      EXPECT_GT(row.rate.y / row.rate.x, 0) << "a row that pays nothing";
      kinds.insert(static_cast<int>(row.Source()));
    }
    // Comparing whole sets catches a missing kind as well as an unexpected one, while several rows
    // for the same kind are allowed.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
    // One price per step the roller's forces and the container's capacities allow.
    EXPECT_EQ(tools->rollLevelCosts.size() + 1, tools->rollBrain->forces.size());
    // The first capacity is the one the player starts with and has no price, so three capacities
    // need two costs.
    EXPECT_EQ(tools->containerLevelCosts.size() + 1, tools->containerBrain->capacities.size());
    EXPECT_FALSE(tools->productivityCosts.empty());
    // Every productivity level is a walking speed, each faster than the one before, and the
    // level is saved.
    ASSERT_EQ(tools->productivitySpeeds.size(), tools->productivityCosts.size() + 1) << level;
    // Starts at 1 because each speed is compared with the one before; equal neighbours fail too,
    // since a paid step must change something.
    for (size_t i = 1; i < tools->productivitySpeeds.size(); ++i)
      EXPECT_GT(tools->productivitySpeeds[i], tools->productivitySpeeds[i - 1]) << level;
    EXPECT_TRUE(tools->productivityBrain) << level;
    EXPECT_GT(idle->cooldown, 0.0f);
    EXPECT_GT(idle->coinAmount, 0);
    EXPECT_TRUE(idle->fishPrefab && idle->coinPrefab);
  }
}

TEST_F(EconomyContentTest, EveryLevelsPlotsCanBeBoughtOutwardFromTheStart) {
  for (int level = 0; level < kLevels; ++level) {
    std::set<LandBrain*> open, all;
    for (int i = 1; i <= kPlots; ++i) {
      LandBrain* b = Load<LandBrain>(L(level) + "Land" + std::to_string(i));
      ASSERT_NE(b, nullptr);
      all.insert(b);
      EXPECT_FALSE(b->isUnlocked);
      EXPECT_GT(b->currency.Count(), 0);
      if (b->isReachable) open.insert(b);
    }
    EXPECT_FALSE(open.empty()) << level;
    // Buying every plot on sale puts the rest on sale, in the end all of them.
    std::set<LandBrain*> bought;
    while (!open.empty()) {
      // Takes whichever plot the set holds first, which depends on addresses. The order does not
      // matter, because buying a plot only ever adds others. If plot 1 leads to 2 and 3, `open`
      // goes from {1} to {2, 3}. Plots already bought are not put back, so links that form a loop
      // still come to an end.
      LandBrain* b = *open.begin();
      open.erase(open.begin());
      if (!bought.insert(b).second) continue;
      for (auto& next : b->reachable) {
        ASSERT_TRUE(all.count(next.Get())) << "a plot of another level";
        if (!bought.count(next.Get())) open.insert(next.Get());
      }
    }
    // A plot that no chain of purchases reaches is in `all` but not in `bought`, and fails here.
    EXPECT_EQ(bought, all) << level;
  }
}

TEST_F(EconomyContentTest, TheSiteTemplatesBuildWithTheirPartsInPlace) {
  engine::SceneObject* roeStall = Make("RoeStall");
  ASSERT_NE(roeStall, nullptr);
  engine::Transform* pad = roeStall->transform().Find("Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->gameObject().CompareTag("Site"));
  EXPECT_NE(pad->gameObject().GetComponent<RoeShop>()->brain.Get(), nullptr);

  engine::SceneObject* canvas = Make("ToolShopCanvas");
  ASSERT_NE(canvas, nullptr);
  for (const char* cell : {"Roller", "Container", "Productivity"}) {
    auto* c = canvas->transform().Find(cell)->gameObject().GetComponent<ToolShopCell>();
    ASSERT_NE(c, nullptr) << cell;
    EXPECT_TRUE(c->levelText && c->priceText) << cell;
  }

  engine::SceneObject* plot = Make("Plot");
  ASSERT_NE(plot, nullptr);
  auto* land = plot->GetComponent<Land>();
  EXPECT_TRUE(land->payment && land->priceText);
  // The reference is held as a more general type, so the cast checks that the template really
  // supplies a label placed in the world.
  EXPECT_NE(dynamic_cast<engine::WorldLabel*>(land->priceText.Get()), nullptr);
  // Set before the frames below run, so the plot has its price and state from its first frame.
  land->brain = Load<LandBrain>("Level1Land1");  // each placement names its own plot

  engine::SceneObject* idle = Make("IdleFisherman");
  ASSERT_NE(idle, nullptr);
  auto* fisher = idle->GetComponent<IdleFisherman>();
  EXPECT_EQ(fisher->fishes.size(), 3u);
  EXPECT_NE(dynamic_cast<engine::WorldSlider*>(fisher->slider.Get()), nullptr);

  for (const char* icon : {"RoeIcon0", "RoeIcon1", "RoeIcon2", "RoeIcon3", "CoinIcon", "CoinImage", "ToolStall"})
    EXPECT_NE(Make(icon), nullptr) << icon;
  // Everything built above is run together, so the start-up work of each part is done before its
  // state is read.
  Frames(2);
  EXPECT_EQ(fisher->fillAmount, 1.0f);  // ready from his first frame
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, ""), 0) << logs->entries.back().message;
  EXPECT_TRUE(land->payment->activeSelf());  // on sale from the start
  EXPECT_EQ(land->priceText->text(), std::to_string(land->Price()));
}

}  // namespace
