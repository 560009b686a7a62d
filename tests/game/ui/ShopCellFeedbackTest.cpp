// A tool shop cell's button shows whether the gold reaches its price, and answers a tap the
// way the look promised: a shake and the "not enough" sound, or a pop for a purchase.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WalletFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/economy/ToolShop.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/ShopCellFeedback.h"

namespace {

using QCurrency::CurrencyType;
using QuendoGames::UITemplate::ShopCellFeedback;
using State = ShopCellFeedback::State;

class ShopCellFeedbackTest : public testing_support::WalletTest {
 protected:
  ShopCellFeedbackTest() {
    auto* roll = Asset<RollBrain>("RollBrain");
    roll->forces = {2, 3, 5};
    auto* box = Asset<ContainerBrain>("ContainerBrain");
    box->capacities = {10};
    auto* brain = Asset<ToolShopBrain>("ToolShopBrain");
    brain->rollBrain = roll;
    brain->containerBrain = box;
    brain->rollLevelCosts = {50, 120};

    engine::SceneObject& canvas = engine->CreateObject("Shop Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& c = engine->CreateObject("Roller", nullptr, &canvas.transform());
    cell = c.AddComponent<ToolShopCell>();
    engine::SceneObject& b = engine->CreateObject("Button", nullptr, &c.transform());
    b.transform().SetPosition({200, 300, 0});
    button = b.AddComponent<engine::Button>();
    price = engine->CreateObject("Price", nullptr, &b.transform()).AddComponent<engine::Text>();
    coin = &engine->CreateObject("Coin", nullptr, &b.transform());
    cell->priceText = price;
    feedback = c.AddComponent<ShopCellFeedback>();
    feedback->cell = cell;
    feedback->button = button;
    feedback->priceText = price;
    feedback->coin = {engine::Ref<engine::SceneObject>(coin)};

    shop = engine->CreateObject("Tool Shop").AddComponent<ToolShop>();
    shop->shopBrain = brain;
    shop->rollElement = cell;
    // As a level wires it: the purchase first; the feedback joins on its first frame.
    button->onClick.AddListener(shop, "RollUpdate", [this] { shop->RollUpdate(); });
    QuendoLibrary::Audio::AudioManager::Slots().Play = [this](const std::string& name) { played.push_back(name); };
    shop->UpdateCell();
    Frames(1);
  }
  void Tap() {
    button->onClick.Invoke();
    Frames(1);
  }
  engine::Rgba ButtonColor() const { return button->color(); }

  ToolShopCell* cell = nullptr;
  engine::Button* button = nullptr;
  engine::Text* price = nullptr;
  engine::SceneObject* coin = nullptr;
  ShopCellFeedback* feedback = nullptr;
  ToolShop* shop = nullptr;
  std::vector<std::string> played;
};

TEST_F(ShopCellFeedbackTest, TheLookFollowsTheGoldAndTheEndOfTheTable) {
  struct Case {
    int gold;  // added before the frame
    State state;
    bool coinShown;
  } cases[] = {{0, State::Short, true}, {49, State::Short, true}, {1, State::Ready, true}, {-20, State::Short, true}};
  for (const Case& c : cases) {
    if (c.gold > 0) wallet->Add(c.gold, CurrencyType::GOLD);
    if (c.gold < 0) wallet->Remove(-c.gold, CurrencyType::GOLD);
    Frames(1);
    const int gold = wallet->GetCount(CurrencyType::GOLD);
    EXPECT_EQ(feedback->state(), c.state) << gold << " gold";
    EXPECT_EQ(coin->activeSelf(), c.coinShown) << gold << " gold";
    const engine::Rgba want = c.state == State::Ready ? feedback->readyColor : feedback->shortColor;
    EXPECT_EQ(ButtonColor(), want) << gold << " gold";
    EXPECT_EQ(price->color(), c.state == State::Short ? feedback->shortPriceColor : feedback->priceColor) << gold;
  }
  cell->UpdateMaxCell(2);
  Frames(1);
  EXPECT_EQ(feedback->state(), State::Max);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(ButtonColor(), feedback->maxColor);
  EXPECT_EQ(price->color(), feedback->priceColor);
}

TEST_F(ShopCellFeedbackTest, ATapShortOfGoldShakesAndSoundsAndBuysNothing) {
  wallet->Add(30, CurrencyType::GOLD);
  Frames(1);
  const engine::Vec3 rest = button->transform().localPosition();
  Tap();
  EXPECT_TRUE(feedback->shaking());
  EXPECT_FALSE(feedback->popping());
  EXPECT_EQ(played, std::vector<std::string>{"fail"});
  EXPECT_EQ(wallet->GetCount(CurrencyType::GOLD), 30);
  EXPECT_NE(button->transform().localPosition().x, rest.x);
  Frames(15);  // half a second: the shake is over, and the button back where it was
  EXPECT_FALSE(feedback->shaking());
  EXPECT_EQ(button->transform().localPosition(), rest);
}

// A tap that spends the last of the gold pops the button although, by the time the
// feedback hears of it, the gold no longer reaches the next price.
TEST_F(ShopCellFeedbackTest, ATapThatBuysPopsEvenWhenItSpendsTheLastGold) {
  wallet->Add(50, CurrencyType::GOLD);
  Frames(1);
  ASSERT_EQ(feedback->state(), State::Ready);
  Tap();
  EXPECT_EQ(wallet->GetCount(CurrencyType::GOLD), 0);
  EXPECT_TRUE(feedback->popping());
  EXPECT_FALSE(feedback->shaking());
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(feedback->state(), State::Short);  // the next step, 120, is out of reach
  Frames(15);
  EXPECT_FALSE(feedback->popping());
  EXPECT_EQ(button->transform().localScale(), engine::Vec3::One());
}

}  // namespace
