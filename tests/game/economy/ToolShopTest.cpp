// The tool shop: purchases against the wallet, the cells' texts, the canvas following the
// fisherman, and the end of a cost table.
#include <gtest/gtest.h>

#include <memory>

#include "WalletFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/economy/ToolShop.h"

namespace {

using QCurrency::CurrencyType;

// The shop sells levels for three separate brains: the shop brain holds the costs, and the roll,
// container and productivity brains hold the levels. Tests call the purchase methods directly and
// read gold, levels and cell texts.
class ToolShopTest : public testing_support::WalletTest {
 protected:
  ToolShopTest() {
    roll = Add<RollBrain>("RollBrain");
    // A level indexes the values, and the cost at that level buys the next one. Three forces
    // therefore go with two costs, and four capacities with three; adding a cost without a value
    // would let the level run past the table.
    roll->forces = {2, 3, 5};
    box = Add<ContainerBrain>("ContainerBrain");
    box->capacities = {10, 20, 30, 40};
    brain = Add<ToolShopBrain>("ToolShopBrain");
    brain->rollBrain = roll;
    brain->containerBrain = box;
    brain->rollLevelCosts = {60, 150};
    brain->containerLevelCosts = {40, 90, 1500};
    brain->productivityCosts = {25};
    speed = Add<ProductivityBrain>("ProductivityBrain");
    brain->productivityBrain = speed;

    engine::SceneObject& o = engine->CreateObject("Tool Shop");
    shop = o.AddComponent<ToolShop>();
    canvas = &engine->CreateObject("Shop Canvas");
    // The canvas starts hidden so that a test can see entering open it. The cells are its children
    // and are shown and hidden with it.
    canvas->SetActive(false);
    shop->shopCanvas = canvas;
    shop->shopBrain = brain;
    shop->rollElement = Cell("Roll");
    shop->containerElement = Cell("Container");
    shop->productivityElement = Cell("Productivity");
  }
  template <class T>
  T* Add(const char* name) {
    // The cast back to T relies on Add returning the asset it was given.
    auto a = std::make_shared<T>();
    a->SetName(name);
    return static_cast<T*>(engine->resources().Add(a));
  }
  ToolShopCell* Cell(const std::string& name) {
    engine::SceneObject& o = engine->CreateObject(name, nullptr, &canvas->transform());
    auto* cell = o.AddComponent<ToolShopCell>();
    cell->levelText = engine->CreateObject(name + " Level", nullptr, &o.transform()).AddComponent<engine::Text>();
    cell->priceText = engine->CreateObject(name + " Price", nullptr, &o.transform()).AddComponent<engine::Text>();
    return cell;
  }
  // Level and price are joined by one space, so a single comparison such as "LVL.0 60" covers both
  // texts.
  static std::string Shown(const engine::Ref<ToolShopCell>& cell) {
    return cell->levelText->text() + " " + cell->priceText->text();
  }
  int32_t Gold() { return wallet->GetCount(CurrencyType::GOLD); }

  RollBrain* roll = nullptr;
  ContainerBrain* box = nullptr;
  ProductivityBrain* speed = nullptr;
  ToolShopBrain* brain = nullptr;
  ToolShop* shop = nullptr;
  engine::SceneObject* canvas = nullptr;
};

TEST_F(ToolShopTest, EnteringOpensFreshCellsAndLeavingClosesThem) {
  // The level changes before the shop is entered, so the cell has to read it on entering. Level 2
  // selects the third cost, 1500, which is shown shortened as 1.50k.
  box->level = 2;
  shop->OnInteractEnter(nullptr);
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_EQ(Shown(shop->rollElement), "LVL.0 60");
  EXPECT_EQ(Shown(shop->containerElement), "LVL.2 1.50k");
  EXPECT_EQ(Shown(shop->productivityElement), "LVL.0 25");
  shop->OnInteractStay(nullptr);
  EXPECT_TRUE(canvas->activeSelf());
  shop->OnInteractExit(nullptr);
  EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(ToolShopTest, APurchaseSpendsThePriceRaisesTheLevelAndShowsTheNextStep) {
  wallet->Add(100, CurrencyType::GOLD);
  shop->OnInteractEnter(nullptr);
  // The first step costs 60 of the 100 gold, and level 1 then selects force 3 and the next cost,
  // 150.
  shop->RollUpdate();
  EXPECT_EQ(Gold(), 40);
  EXPECT_EQ(roll->Level(), 1);
  EXPECT_FLOAT_EQ(roll->Force(), 3.0f);  // the roller presses harder at once
  EXPECT_EQ(Shown(shop->rollElement), "LVL.1 150");

  // The 40 gold left equal the price exactly, which is enough to buy.
  shop->ContainerUpdate();
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(box->Capacity(), 20);
  EXPECT_EQ(Shown(shop->containerElement), "LVL.1 90");
}

TEST_F(ToolShopTest, TooLittleGoldChangesNothing) {
  // One gold short of the price of 60, the closest amount that must still be refused.
  wallet->Add(59, CurrencyType::GOLD);
  shop->OnInteractEnter(nullptr);
  shop->RollUpdate();
  EXPECT_EQ(Gold(), 59);
  EXPECT_EQ(roll->Level(), 0);
  EXPECT_EQ(Shown(shop->rollElement), "LVL.0 60");
}

TEST_F(ToolShopTest, AProductivityPurchaseRaisesTheSavedLevelAndSendsTheNextWalkSpeed) {
  brain->productivityCosts = {25, 40};
  // Speeds have one entry more than costs, because level 0 already has a speed.
  brain->productivitySpeeds = {5, 6, 7.5f};
  std::vector<float> sent;
  shop->OnWalkSpeed.AddListener([&](float v) { sent.push_back(v); });
  // This sends the speed of level 0, the first of the three values expected below.
  shop->ShowWalkSpeed();
  wallet->Add(24, CurrencyType::GOLD);
  shop->ProductivityUpdate();  // too little gold: nothing sent
  // The wallet now holds 124, which covers both steps: 25 sends 6 and 40 sends 7.5.
  wallet->Add(100, CurrencyType::GOLD);
  shop->ProductivityUpdate();
  shop->ProductivityUpdate();
  EXPECT_EQ(speed->Level(), 2);
  EXPECT_EQ(Gold(), 124 - 25 - 40);
  EXPECT_EQ(sent, (std::vector<float>{5, 6, 7.5f}));
  shop->RollUpdate();  // other upgrades leave the speed alone
  EXPECT_EQ(sent.size(), 3u);
  // Past the end of the table the last speed holds; without a table nothing is sent.
  speed->level = 9;
  // Level 9 lies far beyond the last index, 2, so the lookup has to stop at the last entry instead
  // of reading past the table.
  EXPECT_EQ(brain->WalkSpeed(), 7.5f);
  brain->productivitySpeeds.clear();
  shop->ShowWalkSpeed();
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(ToolShopTest, AFreeStepIsBoughtWithNoGold) {
  // A price of 0 is a real step, unlike the end of the table, so an empty wallet can pay it.
  brain->productivityCosts = {0, 10};
  shop->ProductivityUpdate();
  EXPECT_EQ(brain->ProductivityLevel(), 1);
  EXPECT_EQ(Gold(), 0);
}

TEST_F(ToolShopTest, TheEndOfACostTableShowsMaxAndSellsNothing) {
  wallet->Add(10000, CurrencyType::GOLD);
  shop->OnInteractEnter(nullptr);
  shop->ProductivityUpdate();
  // The table has a single cost, so level 1 is already its end and there is no next price to show.
  EXPECT_EQ(Shown(shop->productivityElement), "LVL.1 MAX");
  shop->ProductivityUpdate();
  EXPECT_EQ(brain->ProductivityLevel(), 1);
  EXPECT_EQ(Gold(), 10000 - 25);

  // The shipped tables stop where the roller's forces stop: its level never outruns them.
  shop->RollUpdate();
  // The first two calls cost 60 and 150. The third finds no cost at level 2 and changes nothing,
  // which keeps the level on the last of the three forces.
  shop->RollUpdate();
  shop->RollUpdate();
  EXPECT_EQ(roll->Level(), 2);
  EXPECT_EQ(Shown(shop->rollElement), "LVL.2 MAX");
  EXPECT_EQ(Gold(), 10000 - 25 - 60 - 150);
}

TEST_F(ToolShopTest, AShopWithoutItsBrainWarnsOnceAndSellsNothing) {
  wallet->Add(100, CurrencyType::GOLD);
  shop->shopBrain = nullptr;
  // Entering and buying both need the missing brain, yet one warning is expected for the two. The
  // canvas opens all the same.
  shop->OnInteractEnter(nullptr);
  shop->RollUpdate();
  EXPECT_EQ(Gold(), 100);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "has no shopBrain"), 1);
  EXPECT_TRUE(canvas->activeSelf());
}

}  // namespace
