// Balances, the wallet's spending and conversions, and the order of their update events.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "WalletFixture.h"
#include "game/currency/CurrencyManager.h"

namespace {

using QCurrency::Currency;
using QCurrency::CurrencyData;
using QCurrency::CurrencyManager;
using QCurrency::CurrencyType;

// Records the balance updates of a wallet as "<type>=<count>" in the order they are raised.
class UpdateRecorder {
 public:
  // The handler keeps plain pointers to this recorder and to the record, so both must outlive the
  // subscription. It reads the count when the event is raised, so an entry shows the balance after
  // the change: gold going from 1 to 4 is noted as "0=4".
  void Watch(CurrencyData& data, CurrencyType type) {
    Currency* c = data.GetCurrency(type);
    c->OnUpdate.Subscribe(engine::Handler<>(this, c, [this, c] {
      events.push_back(std::to_string(static_cast<int>(c->Type())) + "=" + std::to_string(c->Count()));
    }));
  }
  std::vector<std::string> events;
};

class WalletTest : public testing_support::WalletTest {
 protected:
  // Gives balances to gold and the four roe kinds only; the fish types get none, which the last
  // test in this file relies on. Call it before subscribing, so that setting up adds nothing to
  // the events a test compares.
  void SetBalances(int32_t gold, int32_t roe0, int32_t roe1 = 0) {
    data->SetCurrencies({{CurrencyType::GOLD, gold},
                         {CurrencyType::ROE_0, roe0},
                         {CurrencyType::ROE_1, roe1},
                         {CurrencyType::ROE_2, 0},
                         {CurrencyType::ROE_3, 0}});
  }
  int32_t Count(CurrencyType t) { return data->GetCurrency(t)->Count(); }

  UpdateRecorder recorder;
};

TEST(CurrencyRecord, ChangesRaiseOneUpdateAndNoOpsRaiseNone) {
  Currency c(CurrencyType::ROE_0, 5);
  int updates = 0;
  c.OnUpdate.Subscribe(engine::Handler<>(&updates, nullptr, [&] { ++updates; }));
  c.Add(0);
  c.Remove(0);
  bool ok = false;
  c.Spend(0, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(updates, 0);

  c.Spend(6, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(c.Count(), 5);
  EXPECT_EQ(updates, 0);

  // The comparison includes equality: 5 held covers a price of 5, so the next spend empties the
  // balance exactly.
  EXPECT_TRUE(c.IsBigger(5));
  c.Spend(5, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(c.Count(), 0);
  // Unlike Spend, Remove does not ask whether the balance covers the amount: 0 - 3 leaves -3.
  c.Remove(3);
  EXPECT_EQ(c.Count(), -3);
  c.Spend(0, ok);  // a negative balance does not cover even nothing
  EXPECT_FALSE(ok);
  // The two updates come from spending 5 and removing 3. The zero amounts and the refused spend of
  // 6 raised none.
  EXPECT_EQ(updates, 2);
}

TEST(CurrencyRecord, ArithmeticWrapsAtTheThirtyTwoBitLimits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  Currency c(CurrencyType::GOLD, kMax);
  c.Add(1);
  EXPECT_EQ(c.Count(), kMin);
  c.Remove(1);
  EXPECT_EQ(c.Count(), kMax);
  // This sum needs no wrap, since the two limits add up to -1. The removal below does: the exact
  // result is -4294967295, and adding 2^32 to it gives 1.
  c.Add(kMin);
  EXPECT_EQ(c.Count(), -1);
  Currency low(CurrencyType::GOLD, kMin);
  low.Remove(kMax);
  EXPECT_EQ(low.Count(), 1);
}

TEST_F(WalletTest, SpendReportsOnceAfterTheBalanceListeners) {
  SetBalances(10, 0);
  std::vector<std::string> order;
  data->GetCurrency(CurrencyType::GOLD)->OnUpdate.Subscribe(engine::Handler<>(this, nullptr, [&] {
    order.push_back("update " + std::to_string(Count(CurrencyType::GOLD)));
  }));
  auto report = [&](bool ok) { order.push_back(ok ? "spent" : "refused"); };

  wallet->Spend(4, CurrencyType::GOLD, report);
  wallet->Spend(7, CurrencyType::GOLD, report);
  wallet->Spend(6, CurrencyType::GOLD);  // no callback: still spends
  wallet->Spend(0, CurrencyType::GOLD, report);
  // From 10, spending 4 leaves 6 and then reports. 7 is refused without an update, 6 empties the
  // balance with no report, and spending 0 reports success without an update.
  EXPECT_EQ(order, (std::vector<std::string>{"update 6", "spent", "refused", "update 0", "spent"}));
  EXPECT_TRUE(wallet->IsThereMore(0, CurrencyType::GOLD));
  EXPECT_FALSE(wallet->IsThereMore(1, CurrencyType::GOLD));
}

TEST_F(WalletTest, FixedPriceConvertRaisesSourceThenTarget) {
  SetBalances(0, 3);
  recorder.Watch(*data, CurrencyType::GOLD);
  recorder.Watch(*data, CurrencyType::ROE_0);

  EXPECT_TRUE(wallet->Convert(2, 5, CurrencyType::ROE_0, CurrencyType::GOLD));
  EXPECT_FALSE(wallet->Convert(2, 5, CurrencyType::ROE_0, CurrencyType::GOLD));  // 1 left
  EXPECT_TRUE(wallet->Convert(0, 4, CurrencyType::ROE_0, CurrencyType::GOLD));   // only adds
  // Roe goes 3 to 1 before gold goes 0 to 5. The refused call touches neither side, and the free
  // one raises no roe event, only gold 5 to 9.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1=1", "0=5", "0=9"}));
}

TEST_F(WalletTest, RateConvertConsumesTheWholeBalanceTargetFirst) {
  SetBalances(1, 7);
  recorder.Watch(*data, CurrencyType::GOLD);
  recorder.Watch(*data, CurrencyType::ROE_0);
  int32_t conversion = -1;
  wallet->Convert(0.5f, CurrencyType::ROE_0, CurrencyType::GOLD, conversion);
  // 7 × 0.5 is 3.5, and the fraction is dropped. The whole 7 is still consumed, so nothing is left
  // over for the lost half.
  EXPECT_EQ(conversion, 3);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"0=4", "1=0"}));

  recorder.events.clear();
  wallet->Convert(0.5f, CurrencyType::ROE_0, CurrencyType::GOLD, conversion);  // empty source
  EXPECT_EQ(conversion, 0);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(WalletTest, RateConvertIntoItselfAddsThenEmpties) {
  SetBalances(0, 4);
  recorder.Watch(*data, CurrencyType::ROE_0);
  int32_t conversion = 0;
  wallet->Convert(2.0f, CurrencyType::ROE_0, CurrencyType::ROE_0, conversion);
  EXPECT_EQ(conversion, 8);
  // 4 × 2 = 8 is added first, giving 12, and then the balance is set to nothing. Taking off only
  // the original 4 would have left 8.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1=12", "1=0"}));
}

TEST_F(WalletTest, RateConvertSaturatesAProductOutsideThe32BitRange) {
  SetBalances(0, 2000000000);
  int32_t conversion = 0;
  // The product, 4000000000, is above the 32-bit maximum of 2147483647, so it is clamped there
  // instead of wrapping as Add does. The source is emptied all the same.
  wallet->Convert(2.0f, CurrencyType::ROE_0, CurrencyType::ROE_1, conversion);
  EXPECT_EQ(conversion, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Count(CurrencyType::ROE_0), 0);
}

TEST_F(WalletTest, ACurrencyWithoutABalanceWarnsAndChangesNothing) {
  SetBalances(5, 5);
  recorder.Watch(*data, CurrencyType::GOLD);
  // Both start at values the calls must not leave behind, so the checks for false and 0 also prove
  // that the results were written.
  bool reported = true;
  int32_t conversion = -1;
  wallet->Add(3, CurrencyType::FISH_0);
  wallet->Spend(1, CurrencyType::FISH_1, [&](bool ok) { reported = ok; });
  // Gold could pay here, and only the target is missing. The target must therefore be checked
  // before the source is charged, or the 5 gold would not survive.
  EXPECT_FALSE(wallet->Convert(1, 1, CurrencyType::GOLD, CurrencyType::FISH_2));
  wallet->Convert(1.0f, CurrencyType::GOLD, CurrencyType::FISH_2, conversion);
  wallet->Add(1, static_cast<CurrencyType>(-1));

  EXPECT_FALSE(reported);
  EXPECT_EQ(conversion, 0);
  EXPECT_EQ(wallet->GetCount(CurrencyType::FISH_0), 0);
  EXPECT_FALSE(wallet->IsThereMore(0, CurrencyType::FISH_0));
  EXPECT_EQ(Count(CurrencyType::GOLD), 5);
  EXPECT_TRUE(recorder.events.empty());
  // Seven calls name a currency without a balance: two adds, a spend, two conversions, and the
  // GetCount and IsThereMore checks above. Adding or dropping such a call changes this total.
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "No balance for currency type"), 7);
}

}  // namespace
