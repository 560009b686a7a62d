/*
 * Reports a run of counts to a RisingCount component and records those that reach its OnRise
 * listeners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "game/frame/RisingCount.h"

namespace {

class RisingCountTest : public testing_support::EngineTest {};

TEST_F(RisingCountTest, OnlyACountAboveTheLastRaisesAndTheFirstSetsTheBaseline) {
  auto* rising = engine->CreateObject("Coin").AddComponent<QuendoScripting::RisingCount>();
  std::vector<int> raised;
  rising->OnRise.AddListener([&](int count) { raised.push_back(count); });
  // 7 only sets the baseline; 4 raises because 3 lowered it.
  for (int count : {7, 7, 8, 10, 3, 4, 4, 0, 1}) rising->Report(count);
  EXPECT_EQ(raised, (std::vector<int>{8, 10, 4, 1}));
}

}  // namespace
