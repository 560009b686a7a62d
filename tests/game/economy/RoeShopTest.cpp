// The roe shop's conversion steps, its rest, its table's quotients and the sweep of landed
// roe when the fisherman leaves.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "RoeWorld.h"
#include "engine/core/Handler.h"
#include "engine/core/Resources.h"
#include "game/economy/CurrencyConversionEvent.h"
#include "game/economy/RoeShop.h"

namespace {

using engine::LogLevel;
using QCurrency::CurrencyType;
using Pair = std::pair<CurrencyType, CurrencyType>;

// Tests fill the table with Row and the balances with Set, then call the shop's ticks by hand.
// Results show in the balances, in isProccessing and in the raised pairs.
class RoeShopTest : public roe_test::RoeWorld {
 protected:
  RoeShopTest() {
    auto b = std::make_shared<RoeShopBrain>();
    b->SetName("RoeShopBrain");
    table = static_cast<RoeShopBrain*>(engine->resources().Add(b));
    shop = engine->CreateObject("Roe Shop").AddComponent<RoeShop>();
    shop->brain = table;
    // Each event is stored as source and target, so tests can check both which rows converted and
    // in what order.
    CurrencyConversionEvent::OnConversion().Subscribe(engine::Handler<CurrencyType, CurrencyType>(
        this, &raised, [this](CurrencyType x, CurrencyType y) { raised.emplace_back(x, y); }));
  }
  // rate.x counts roe and rate.y counts gold, so {1, 5} pays five gold for one roe.
  void Row(engine::Vec2i rate, RoeType kind) {
    RoeShopBrain::CurrencyConversionData row;
    row.rate = rate;
    row.x = MakeRoeData(kind, 0.1f, 100.0f);
    row.y = CurrencyType::GOLD;
    table->conversions.push_back(std::move(row));
  }
  // Adding the difference puts the balance at exactly count from any starting value; the amount is
  // negative when the balance has to fall.
  void Set(CurrencyType t, int32_t count) {
    auto* c = data->GetCurrency(t);
    c->Add(count - c->Count());
  }

  RoeShopBrain* table = nullptr;
  RoeShop* shop = nullptr;
  std::vector<Pair> raised;
};

TEST_F(RoeShopTest, ConvertsOneKindPerTickAndRestsBetweenConversions) {
  Row({1, 5}, RoeType::ROE_0);
  Row({1, 8}, RoeType::ROE_1);
  Set(CurrencyType::ROE_0, 4);
  Set(CurrencyType::ROE_1, 3);
  container->OnUpdate();
  // Both kinds share the container: 4 + 3 roe give 0.7, so it holds 10.
  EXPECT_FLOAT_EQ(container->fillPercent, 0.7f);

  // The first row pays 4 * 5 = 20. The second row has roe too, but has to wait for a tick after
  // the rest.
  shop->OnUpdate();
  EXPECT_EQ(Balance(CurrencyType::GOLD), 20);
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 0);
  EXPECT_EQ(Balance(CurrencyType::ROE_1), 3);
  EXPECT_EQ(raised, (std::vector<Pair>{{CurrencyType::ROE_0, CurrencyType::GOLD}}));
  EXPECT_TRUE(shop->isProccessing);
  EXPECT_FLOAT_EQ(container->fillPercent, 0.3f);  // the container refreshed

  // Forty frames at 30 a second are about 1.33 s, still inside the rest. The 0.2 s that follow
  // carry it past 1.5 s.
  for (int i = 0; i < 40; ++i) {  // stay ticks during the 1.5 s rest
    shop->OnUpdate();
    Frames(1);
  }
  EXPECT_EQ(Balance(CurrencyType::GOLD), 20);
  EXPECT_TRUE(shop->isProccessing);
  Run(0.2f);
  EXPECT_FALSE(shop->isProccessing);

  shop->OnUpdate();
  // The second row adds 3 * 8 = 24 to the 20 already there.
  EXPECT_EQ(Balance(CurrencyType::GOLD), 44);
  EXPECT_EQ(Balance(CurrencyType::ROE_1), 0);
  EXPECT_EQ(raised.back(), Pair(CurrencyType::ROE_1, CurrencyType::GOLD));
  Run(1.6f);
  // The rest is over but both sources are empty, so this tick pays nothing and raises no event.
  shop->OnUpdate();
  EXPECT_EQ(Balance(CurrencyType::GOLD), 44);
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(RoeShopTest, TheRestRunsOnUnscaledTime) {
  Row({1, 5}, RoeType::ROE_0);
  Set(CurrencyType::ROE_0, 1);
  // With game time stopped, a rest counted in scaled time would leave isProccessing set for good.
  engine->time().SetTimeScale(0);
  shop->OnUpdate();
  EXPECT_TRUE(shop->isProccessing);
  Run(1.6f);
  EXPECT_FALSE(shop->isProccessing);
}

TEST_F(RoeShopTest, TheRateIsAnIntegerQuotientAndAZeroQuotientEmptiesItsRowSilently) {
  struct Case {
    engine::Vec2i rate;
    int32_t roe, gold;
  };
  // The quotient rate.y / rate.x is cut to an integer before it is multiplied. For {2, 5} it is 2,
  // so 7 roe pay 14 rather than the 17 that 7 * 5 / 2 would give.
  for (Case c : {Case{{2, 5}, 7, 14}, Case{{2, 3}, 7, 7}, Case{{1, 1}, 9, 9}}) {
    table->conversions.clear();
    Row(c.rate, RoeType::ROE_0);
    Set(CurrencyType::GOLD, 0);
    Set(CurrencyType::ROE_0, c.roe);
    // Starting at -1 shows that the call wrote the amount, since no expected result is negative.
    int32_t conversion = -1;
    EXPECT_TRUE(table->conversions[0].ConvertImmediately(conversion));
    EXPECT_EQ(conversion, c.gold) << c.rate.x << " : " << c.rate.y;
    EXPECT_EQ(Balance(CurrencyType::GOLD), c.gold);
    EXPECT_EQ(Balance(CurrencyType::ROE_0), 0);
  }

  // 2 : 1 pays nothing, empties its balance, raises nothing, and the tick goes on.
  table->conversions.clear();
  // Here 1 / 2 is 0, so six roe go for no gold. The same tick still reaches the next row, which
  // pays 2 * 3 = 6.
  Row({2, 1}, RoeType::ROE_0);
  Row({1, 3}, RoeType::ROE_2);
  Set(CurrencyType::GOLD, 0);
  Set(CurrencyType::ROE_0, 6);
  Set(CurrencyType::ROE_2, 2);
  shop->OnUpdate();
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 0);
  EXPECT_EQ(Balance(CurrencyType::ROE_2), 0);
  EXPECT_EQ(Balance(CurrencyType::GOLD), 6);
  EXPECT_EQ(raised, (std::vector<Pair>{{CurrencyType::ROE_2, CurrencyType::GOLD}}));
}

TEST_F(RoeShopTest, ARowWithoutRoeUnitsOrWithoutASourceIsWarnedAboutOnLoadAndSkipped) {
  // rate.x is the divisor of the quotient, so a row with 0 there has to be skipped before any
  // division.
  Row({0, 5}, RoeType::ROE_0);
  Row({1, 3}, RoeType::ROE_0);
  table->conversions.back().x = nullptr;  // unset: would convert gold into gold
  Row({1, 3}, RoeType::NON);
  Row({1, 2}, RoeType::ROE_1);
  table->OnLoaded();
  EXPECT_EQ(logs->Count(LogLevel::Warning, ""), 3);
  EXPECT_EQ(logs->Count(LogLevel::Warning, "RoeShopBrain \"RoeShopBrain\": conversions[0] has rate.x 0"), 1);
  EXPECT_EQ(logs->Count(LogLevel::Warning, "conversions[1] has no source (x is unset) and is skipped."), 1);
  EXPECT_EQ(logs->Count(LogLevel::Warning, "conversions[2] has a source of no roe kind and is skipped."), 1);
  Set(CurrencyType::GOLD, 7);
  Set(CurrencyType::ROE_0, 5);
  Set(CurrencyType::ROE_1, 5);
  // The tick passes three unusable rows and converts the fourth: 7 + 5 * 2 = 17 gold.
  shop->OnUpdate();
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 5);  // untouched
  EXPECT_EQ(Balance(CurrencyType::GOLD), 17) << "the gold is not converted into itself";
  // The row refuses by itself as well, without relying on the shop to skip it.
  EXPECT_FALSE(table->conversions[1].Convert());
  EXPECT_EQ(Balance(CurrencyType::GOLD), 17);
}

TEST_F(RoeShopTest, LeavingSendsEveryLandedRoeIntoTheContainerUnlessItIsFull) {
  RoeData* kind = MakeRoeData(RoeType::ROE_0, 0.2f, 100.0f);
  std::vector<Roe*> landed;
  for (int i = 0; i < 4; ++i) landed.push_back(Launch(kind, {0, 0, 0}, {float(i), 0, 2}));
  // The wait lets the roe land, as the sweep on leaving takes landed roe.
  Run(0.3f);

  // A full container refuses each of them, saying so once.
  Set(CurrencyType::ROE_1, 10);
  // Ten roe of another kind fill the container, and this update brings its fill in line with the
  // balance before the sweep.
  container->OnUpdate();
  shop->Exit();
  EXPECT_EQ(logs->Count(LogLevel::Info, "container is full."), 1);
  for (Roe* r : landed) EXPECT_FALSE(r->isCollected);

  Set(CurrencyType::ROE_1, 0);
  container->OnUpdate();
  // The refused roe were left uncollected, so a second sweep can take the same four once there is
  // room, each adding one to the balance.
  shop->Exit();
  for (Roe* r : landed) EXPECT_TRUE(r->isCollected);
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 4);
}

TEST_F(RoeShopTest, AShopWithoutItsTableWarnsOnceAndConvertsNothing) {
  Set(CurrencyType::ROE_0, 5);
  shop->brain = nullptr;
  // Two ticks without a table must log a single warning, since a shop in use is ticked repeatedly.
  shop->OnUpdate();
  shop->OnUpdate();
  EXPECT_EQ(logs->Count(LogLevel::Warning, "has no brain"), 1);
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 5);
}

}  // namespace
