// The container's fill from the roe balances, its fill objects, and refusing roe when full.
#include <gtest/gtest.h>

#include <vector>

#include "RoeWorld.h"
#include "engine/data/JsonSerializer.h"

namespace {

using QCurrency::CurrencyType;

// Drives the container's fill in two ways, by passing a count to OnUpdate or by writing balances
// with SetRoe and calling OnUpdate without one, and then reads fillPercent and the active fill
// objects. The container starts with a capacity of 10.
class RoeContainerTest : public roe_test::RoeWorld {
 protected:
  void SetRoe(int32_t r0, int32_t r1, int32_t r2, int32_t r3, int32_t gold = 0) {
    data->SetCurrencies({{CurrencyType::GOLD, gold},
                         {CurrencyType::ROE_0, r0},
                         {CurrencyType::ROE_1, r1},
                         {CurrencyType::ROE_2, r2},
                         {CurrencyType::ROE_3, r3}});
  }
  // One flag per fill object, in the container's order.
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (auto& o : container->containerObj) out.push_back(o->activeSelf());
    return out;
  }
};

// A roe count, the fill it gives at a capacity of 10, and which of the four fill objects it shows.
struct FillCase {
  int32_t count;
  float fill;
  std::vector<bool> shown;
};

// The cases fit starting shares of 0, 0.25, 0.5 and 0.75: 3 of 10 shows two objects, and 5 of 10
// reaches the third exactly. Counts beyond either end are clamped, 25 to a fill of 1 and -4 to 0.
TEST_F(RoeContainerTest, FillObjectsShowFromTheirShareOfTheCapacity) {
  const std::vector<FillCase> cases = {
      {5, 0.5f, {true, true, true, false}},  {0, 0.0f, {true, false, false, false}},
      {3, 0.3f, {true, true, false, false}}, {10, 1.0f, {true, true, true, true}},
      {25, 1.0f, {true, true, true, true}},  {-4, 0.0f, {true, false, false, false}},
  };
  container->fillPercent = -1;  // so that the first case is a change
  for (const FillCase& c : cases) {
    container->OnUpdate(c.count);
    EXPECT_FLOAT_EQ(container->fillPercent, c.fill) << c.count;
    EXPECT_EQ(Shown(), c.shown) << c.count;
  }
}

TEST_F(RoeContainerTest, SumsOnlyTheFourRoeBalances) {
  // 3 + 2 is 5 of 10. The 100 gold would fill the container if it were counted.
  SetRoe(3, 0, 2, 0, /*gold=*/100);
  container->OnUpdate();
  EXPECT_FLOAT_EQ(container->fillPercent, 0.5f);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(container->IsFull());
}

TEST_F(RoeContainerTest, AnUnchangedFillLeavesTheFillObjectsAlone) {
  container->OnUpdate(5);
  // A marker: a fill of 0.5 hides this object, so an update that set the objects again would
  // switch it off.
  container->containerObj[3]->SetActive(true);
  container->OnUpdate(5);
  EXPECT_TRUE(container->containerObj[3]->activeSelf());
}

TEST_F(RoeContainerTest, AFullContainerRefusesRoeWithoutOpening) {
  // It lands after 0.2 s and would collect itself only after 10 s, so in this test only the
  // Collect calls act on it.
  Roe* roe = Launch(MakeRoeData(RoeType::ROE_0, 0.2f, 10.0f), {0, 0, 0}, {1, 0, 0});
  Run(0.3f);
  SetRoe(6, 4, 0, 0);
  container->OnUpdate();
  ASSERT_TRUE(container->IsFull());

  container->Collect(roe);
  container->Collect(roe);  // refused again: the line is not repeated while nothing changes
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "container is full."), 1);
  EXPECT_FALSE(LidOpen(container));
  EXPECT_FALSE(roe->isCollected);
  EXPECT_TRUE(roe->isCollectable);
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 6);

  // 9 of 10 leaves room for one roe, whose credit takes ROE_0 from 5 to 6.
  SetRoe(5, 4, 0, 0);  // room again after a refresh
  container->OnUpdate();
  container->Collect(roe);
  EXPECT_TRUE(roe->isCollected);
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 6);

  SetRoe(6, 4, 0, 0);  // full once more: a new state, said once more
  container->OnUpdate();
  // A full container refuses before it looks at the roe, so null will do here.
  container->Collect(nullptr);
  container->Collect(nullptr);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "container is full."), 2);
}

TEST_F(RoeContainerTest, ACapacityOfZeroNeverFills) {
  // There is no share to compute for a capacity of zero, so the fill stays 0 whatever is carried.
  brain->capacities = {0};
  container->OnUpdate(50);
  EXPECT_EQ(container->fillPercent, 0.0f);
  EXPECT_FALSE(container->IsFull());
}

TEST_F(RoeContainerTest, WithoutFillObjectsTheFillIsStillComputed) {
  RoeContainer* bare = MakeContainer("Bare", 0);
  bare->OnUpdate(7);
  EXPECT_FLOAT_EQ(bare->fillPercent, 0.7f);
}

TEST_F(RoeContainerTest, ALevelPastTheTableUsesTheLastCapacityWithOneWarning) {
  EXPECT_EQ(brain->Capacity(), 10);
  brain->UpgradeLevel();
  EXPECT_EQ(brain->Capacity(), 20);
  // Level 2 is past the two entries, 10 and 20, and falls back to 20.
  brain->UpgradeLevel();
  EXPECT_EQ(brain->Level(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(brain->Capacity(), 20);
  container->OnUpdate(10);
  EXPECT_FLOAT_EQ(container->fillPercent, 0.5f);
  // One warning for four or more lookups at this level: three in the loop and the one behind
  // OnUpdate.
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "ContainerBrain level 2"), 1);

  brain->capacities.clear();
  EXPECT_EQ(brain->Capacity(), 0);
}

TEST(ContainerBrainTest, IsSavedAsItsLevelAndCapacities) {
  ContainerBrain brain;
  brain.level = 2;
  brain.capacities = {10, 20, 30};
  EXPECT_EQ(engine::JsonSerializer::ToJson(brain), R"({"level":2,"capacities":[10,20,30]})");
}

TEST_F(RoeContainerTest, ANewContainerTakesOverOnceTheFirstIsGone) {
  EXPECT_EQ(RoeContainer::instance(), container);
  engine->Destroy(&container->gameObject());
  // The destruction is complete after a frame, and instance() must then be null, not a stale
  // pointer.
  Frames(1);
  EXPECT_EQ(RoeContainer::instance(), nullptr);
  RoeContainer* next = MakeContainer("Next", 1);
  EXPECT_EQ(RoeContainer::instance(), next);
}

}  // namespace
