// Land: the instalments, the opening of a plot, its neighbours going on sale, and a saved
// graph of plots that reopens after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WalletFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/economy/Land.h"

namespace {

using QCurrency::CurrencyType;

// Tests place plots with Plot, join them with Link, run a frame and then pay through Ticks or a
// direct OnInteractStay. Price, reachability, unlocking and links belong to the brain, while the
// Land holds the scene objects, so results are read from both.
class LandTest : public testing_support::WalletTest {
 protected:
  // A plot whose brain `name` is found in the resources or made with `price`.
  Land* Plot(const std::string& name, int32_t price = 0, bool reachable = false) {
    // The lookup by name comes first, so a second call with the same name shares the existing
    // brain and ignores price and reachable.
    auto* b = dynamic_cast<LandBrain*>(engine->resources().Find(name));
    if (!b) {
      auto made = std::make_shared<LandBrain>();
      made->SetName(name);
      made->currency.Add(price);
      made->isReachable = reachable;
      b = static_cast<LandBrain*>(engine->resources().Add(made));
    }
    engine::SceneObject& o = engine->CreateObject(name);
    // Bought reads this collider, which the opening of a plot switches off.
    o.AddComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* land = o.AddComponent<Land>();
    land->brain = b;
    land->assets = &engine->CreateObject(name + " Assets", nullptr, &o.transform());
    land->payment = &engine->CreateObject(name + " Payment", nullptr, &o.transform());
    land->priceText = engine->CreateObject(name + " Price", nullptr, &o.transform()).AddComponent<engine::Text>();
    // The name is captured by value because the listener outlives this call. The vector then holds
    // the names in order of purchase.
    land->OnPurchase.AddListener([this, name] { purchases.push_back(name); });
    return land;
  }
  void Link(Land* from, std::initializer_list<Land*> to) {
    // Links go from brain to brain, one way, and keep their order: the restart test relies on it
    // when it reads reachable[1].
    for (Land* l : to) from->brain->reachable.emplace_back(l->brain.Get());
  }
  // Stay ticks until the price stops changing; the prices after each paying tick.
  std::vector<int32_t> Ticks(Land* land, int max) {
    std::vector<int32_t> prices;
    // A tick that pays nothing ends the loop before its price is stored, so the result holds
    // paying ticks only; max bounds the run.
    for (int i = 0; i < max; ++i) {
      int32_t before = land->Price();
      land->OnInteractStay(nullptr);
      if (land->Price() == before) break;
      prices.push_back(land->Price());
      EXPECT_EQ(land->priceText->text(), QCurrency::CurrencyManager::GetCurrencyText(land->Price()));
    }
    return prices;
  }
  static bool OnSale(Land* l) { return l->payment->activeSelf() && !l->assets->activeSelf(); }
  static bool Bought(Land* l) {
    return l->assets->activeSelf() && !l->payment->activeSelf() && !l->GetComponent<engine::Collider>()->enabled();
  }
  int32_t Gold() { return wallet->GetCount(CurrencyType::GOLD); }

  std::vector<std::string> purchases;
};

TEST(LandPayValue, IsTheTriangularRoot) {
  // The expected n is the largest with n(n + 1) / 2 <= m. For 100 it is 13, as 13 * 14 / 2 = 91
  // fits and 14 * 15 / 2 = 105 does not. The last case is the int32_t maximum, where n(n + 1)
  // before halving no longer fits in 32 signed bits.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2},   {6, 3},
                                               {9, 3}, {10, 4}, {100, 13}, {1000, 44}, {2147483647, 65535}};
  for (auto [m, n] : cases) EXPECT_EQ(Land::GetPayValue(m), n) << m;
}

TEST_F(LandTest, EachTickPaysTheRootOfWhatThePlayerCanPay) {
  Land* land = Plot("Land A", 100, true);
  wallet->Add(1000, CurrencyType::GOLD);
  Frames(1);
  EXPECT_EQ(land->priceText->text(), "100");
  // Gold exceeds the price here, so the price sets each payment: 100 pays 13, 87 pays 12 and 75
  // pays 11, which makes 36.
  std::vector<int32_t> prices = Ticks(land, 3);
  EXPECT_EQ(prices, (std::vector<int32_t>{87, 75, 64}));
  EXPECT_EQ(Gold(), 1000 - 36);
}

TEST_F(LandTest, LittleGoldPaysLessEachTickAndNothingOnceItIsGone) {
  Land* land = Plot("Land A", 100, true);
  wallet->Add(10, CurrencyType::GOLD);
  Frames(1);
  // Gold is below the price, so the gold sets the payment: 10 pays 4, 6 pays 3, 3 pays 2 and 1
  // pays 1. The fifth tick has nothing to pay and ends the loop.
  EXPECT_EQ(Ticks(land, 10), (std::vector<int32_t>{96, 93, 91, 90}));
  EXPECT_EQ(Gold(), 0);
  EXPECT_TRUE(OnSale(land));
}

TEST_F(LandTest, TheLastInstalmentOpensThePlotAndPutsItsNeighboursOnSale) {
  // A price of 3 takes two ticks, 2 and then 1, so the plot opens on the second.
  Land* land = Plot("Land A", 3, true);
  Land* next = Plot("Land B", 20);
  Land* already = Plot("Land C", 20, true);
  Link(land, {next, already});
  int reachableRaised = 0;
  already->brain->OnReachable.Subscribe(engine::Handler<bool>(this, &reachableRaised, [&](bool) { ++reachableRaised; }));
  wallet->Add(50, CurrencyType::GOLD);
  Frames(1);
  EXPECT_TRUE(OnSale(land));
  EXPECT_FALSE(next->payment->activeSelf());

  EXPECT_EQ(Ticks(land, 5), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(Gold(), 47);
  EXPECT_TRUE(land->brain->isUnlocked);
  EXPECT_TRUE(Bought(land));
  EXPECT_EQ(purchases, std::vector<std::string>{"Land A"});
  EXPECT_FLOAT_EQ(land->assets->transform().localScale().x, 0.5f);  // the pop starts at half size
  EXPECT_TRUE(next->brain->isReachable);
  EXPECT_TRUE(OnSale(next));
  EXPECT_EQ(reachableRaised, 0);  // it was on sale already
  // At 30 frames a second this is just over one second, enough for the pop to reach full size.
  Frames(31);
  EXPECT_FLOAT_EQ(land->assets->transform().localScale().x, 1.0f);

  // The direct call bypasses the disabled collider, so it is Land itself that must refuse the
  // payment.
  land->OnInteractStay(nullptr);  // a bought plot takes nothing
  EXPECT_EQ(Gold(), 47);
}

// Off sale is a third state, with both payment and assets hidden, so neither OnSale nor Bought
// describes it.
TEST_F(LandTest, APlotNotOnSaleTakesNothing) {
  Land* land = Plot("Land A", 30, false);
  wallet->Add(50, CurrencyType::GOLD);
  Frames(1);
  land->OnInteractStay(nullptr);
  EXPECT_EQ(Gold(), 50);
  EXPECT_FALSE(land->payment->activeSelf());
  EXPECT_FALSE(land->assets->activeSelf());
  EXPECT_TRUE(land->GetComponent<engine::Collider>()->enabled());
}

TEST_F(LandTest, ASavedGraphReopensAfterARestartAndIsBoughtOnToTheEnd) {
  // A -> B -> {C, D}; A on sale from the start.
  auto graph = [&] {
    Land* a = Plot("Land A", 3, true);
    Land* b = Plot("Land B", 6);
    Land* c = Plot("Land C", 10);
    Land* d = Plot("Land D", 1);
    Link(a, {b});
    Link(b, {c, d});
    return std::vector<Land*>{a, b, c, d};
  };
  std::vector<Land*> plots = graph();
  wallet->Add(100, CurrencyType::GOLD);
  Frames(1);
  // A has to be bought first, because that is what puts B on sale. B then goes 6, 3, 1, 0 within
  // its five ticks.
  Ticks(plots[0], 5);
  Ticks(plots[1], 5);
  ASSERT_TRUE(plots[1]->brain->isUnlocked);
  for (Land* l : plots) ASSERT_TRUE(l->brain->Save());
  ASSERT_TRUE(data->Save());

  RestartEngine();
  BuildWorld();  // a fresh wallet and scene, as authored
  purchases.clear();
  plots = graph();  // authored values...
  // Loading comes before the first frame, so the plots start from the saved state and open without
  // a purchase event.
  for (Land* l : plots) ASSERT_TRUE(l->brain->LoadOverwrite());  // ...overwritten by the saved ones
  ASSERT_TRUE(data->LoadOverwrite());
  // The loaded link must lead to the brain that plot D uses now, or buying B's neighbours would
  // act on a different object.
  EXPECT_EQ(plots[1]->brain->reachable[1].Get(), plots[3]->brain.Get());
  Frames(1);
  EXPECT_TRUE(Bought(plots[0]));
  EXPECT_TRUE(Bought(plots[1]));
  EXPECT_FLOAT_EQ(plots[0]->assets->transform().localScale().x, 1.0f);  // no pop
  EXPECT_TRUE(purchases.empty());
  EXPECT_TRUE(OnSale(plots[2]));
  EXPECT_TRUE(OnSale(plots[3]));

  Ticks(plots[2], 10);
  Ticks(plots[3], 10);
  EXPECT_EQ(purchases, (std::vector<std::string>{"Land C", "Land D"}));
  // The saved wallet held 91 after A and B; C and D take 11 more.
  EXPECT_EQ(Gold(), 100 - 3 - 6 - 10 - 1);
}

TEST_F(LandTest, APlotWithoutItsBrainWarnsOnceAndStaysAsItIs) {
  Land* land = Plot("Land A", 5, true);
  land->brain = nullptr;
  wallet->Add(50, CurrencyType::GOLD);
  Frames(1);
  land->OnInteractStay(nullptr);
  land->OnInteractStay(nullptr);
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "has no brain"), 1);
}

}  // namespace
