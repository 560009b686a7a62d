// The saved form of the balances, and loading a saved file over records listeners hold.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/data/JsonSerializer.h"
#include "game/currency/CurrencyData.h"

namespace {

using QCurrency::CurrencyData;
using QCurrency::CurrencyType;

// A new CurrencyData already holds five records, types 0 to 4, all at zero. The comparison is
// exact, so field order and the absence of spaces count too.
TEST(SavedBalances, AreWrittenAsCompactJson) {
  CurrencyData data;
  data.GetCurrency(CurrencyType::GOLD)->Add(120);
  EXPECT_EQ(engine::JsonSerializer::ToJson(data),
            R"({"Currencies":[{"count":120,"type":0},{"count":0,"type":1},{"count":0,"type":2},)"
            R"({"count":0,"type":3},{"count":0,"type":4}]})");
}

class SavedBalancesTest : public testing_support::EngineTest {};

TEST_F(SavedBalancesTest, LoadingKeepsTheRecordsListenersHold) {
  CurrencyData data;
  QCurrency::Currency* gold = data.GetCurrency(CurrencyType::GOLD);
  int updates = 0;
  // Subscribed before either load, so an update raised by loading would be counted along with the
  // one from Add.
  gold->OnUpdate.Subscribe(engine::Handler<>(&updates, nullptr, [&] { ++updates; }));

  std::string error;
  ASSERT_TRUE(engine::JsonSerializer::Overwrite(R"({"Currencies":[{"count":7,"type":0},{"count":2,"type":1}]})", data,
                                                nullptr, error))
      << error;
  // The file lists two records, so five shrink to two. The gold record is overwritten in place,
  // which keeps this pointer and its subscription valid.
  EXPECT_EQ(data.CurrencyCount(), 2u);
  EXPECT_EQ(data.GetCurrency(CurrencyType::GOLD), gold);
  EXPECT_EQ(gold->Count(), 7);
  EXPECT_EQ(data.GetCurrency(CurrencyType::ROE_1), nullptr);  // the file shortened the array

  ASSERT_TRUE(engine::JsonSerializer::Overwrite(
      R"({"Currencies":[{"count":7,"type":0},{"count":2,"type":1},{"count":9,"type":2}]})", data, nullptr, error));
  ASSERT_NE(data.GetCurrency(CurrencyType::ROE_1), nullptr);
  EXPECT_EQ(data.GetCurrency(CurrencyType::ROE_1)->Count(), 9);
  gold->Add(1);
  // The single update is the Add. Loading took gold from 0 to 7 without raising one, so listeners
  // are not told of loaded values.
  EXPECT_EQ(updates, 1);
}

}  // namespace
