/*
 * Calls OnTriggerEnter, OnTriggerStay and OnTriggerExit directly with colliders that differ in
 * tag, so no simulated contact is needed. The stay tests follow one timer that moves 0.02 s per
 * matching callback. In the fisherman test a fake shop and the event listeners write into one
 * shared list, whose order shows who was called first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/FishermanInteractEnter.h"
#include "game/player/FishermanInteractExit.h"
#include "game/player/FishermanInteractStay.h"
#include "game/player/InteractEnterEvent.h"
#include "game/player/InteractStayEvent.h"
#include "game/economy/Shop.h"
#include "game/player/StayTimer.h"

namespace {

// File-wide, so entries outlive a test until the fixture's constructor empties it; the exact list
// comparison depends on that.
std::vector<std::string> calls;

class TestShop : public Shop {
 public:
  void OnUpdate() override { calls.push_back("update"); }
  void Enter() override { calls.push_back("enter"); }
  void Exit() override { calls.push_back("exit"); }
};

class InteractionTest : public testing_support::EngineTest {
 protected:
  InteractionTest() {
    calls.clear();
    // Callbacks then advance the stay timer by the fixed step of 0.02 s, on which the expected
    // tick counts rest.
    engine->time().SetInFixedStep(true);
  }
  engine::Collider& Other(const std::string& name, const std::string& tag) {
    auto& o = engine->CreateObject(name);
    o.SetTag(tag);
    return *o.AddComponent<engine::BoxCollider>();
  }
};

// StayTick compares before it adds. With 0.08f, four calls bring the timer exactly to 0.08f and
// the fifth reports. With 0.1f, five additions of 0.02f round to just below 0.1f, so a sixth is
// needed and the seventh call reports.
TEST(StayTick, FirstReportComesAfterTheTimerReachesTickPerTimeInSinglePrecision) {
  struct Case { float tickPerTime; int firstReport; };
  for (Case c : {Case{0, 1}, Case{0.08f, 5}, Case{0.1f, 7}}) {
    float tickTime = 0;
    int callback = 0;
    while (!QuendoLibrary::StayTick(tickTime, c.tickPerTime, 0.02f)) ++callback;
    EXPECT_EQ(callback + 1, c.firstReport) << c.tickPerTime;
    // A report drops the excess too: the seventh call finds about 0.12 and still leaves exactly
    // zero.
    EXPECT_EQ(tickTime, 0.0f);
  }
}

TEST_F(InteractionTest, PlainTriggerRaisesAndLogsOnlyForItsTag) {
  auto* gate = engine->CreateObject("Gate").AddComponent<QuendoLibrary::InteractEnterEvent>();
  gate->compareTag = "Player";
  int raised = 0;
  gate->OnInteract.AddListener([&] { ++raised; });
  gate->OnTriggerEnter(Other("Rock", "Untagged"));
  gate->OnTriggerEnter(Other("Boat", "Player"));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Gate InteractEnterEvent to Boat"), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Rock"), 0);
}

TEST_F(InteractionTest, StayTimerIsSharedByEveryOverlapAndKeptBetweenOverlaps) {
  auto* stay = engine->CreateObject("Shop").AddComponent<QuendoLibrary::InteractStayEvent>();
  stay->compareTag = "Player";
  stay->tickPerTime = 0.08f;
  int ticks = 0;
  stay->OnInteract.AddListener([&] { ++ticks; });
  engine::Collider& a = Other("A", "Player");
  engine::Collider& b = Other("B", "Player");
  stay->OnTriggerStay(a);
  stay->OnTriggerStay(b);  // two overlaps advance the one timer twice per step
  EXPECT_NEAR(stay->tickTime(), 0.04f, 1e-6f);
  stay->OnTriggerStay(Other("C", "Untagged"));  // another tag does not move it
  EXPECT_NEAR(stay->tickTime(), 0.04f, 1e-6f);
  // Leaving does not reset the timer: it stays at 0.04, and the next two callbacks take it to
  // 0.08.
  stay->OnTriggerExit(a);
  stay->OnTriggerStay(a);
  stay->OnTriggerStay(a);
  EXPECT_EQ(ticks, 0);
  stay->OnTriggerStay(a);  // the fifth matching callback
  EXPECT_EQ(ticks, 1);
}

TEST_F(InteractionTest, FishermanTriggersCallTheInteractableThenTheirEvent) {
  auto& man = engine->CreateObject("Fisherman");
  auto* fisherman = man.AddComponent<Fisherman>();
  auto* enter = man.AddComponent<FishermanInteractEnter>();
  auto* stay = man.AddComponent<FishermanInteractStay>();
  auto* exit = man.AddComponent<FishermanInteractExit>();
  for (auto* t : std::initializer_list<QuendoLibrary::Generic::InteractEventBase<IInteractable<Fisherman>>*>{
           enter, stay, exit}) {
    t->compareTag = "Shop";
    // A null interactable gets its own entry, so an event raised without one would show up in the
    // list.
    t->OnInteract.AddListener([](IInteractable<Fisherman>* s) { calls.push_back(s ? "event" : "event without"); });
  }
  enter->fisherman = stay->fisherman = exit->fisherman = fisherman;
  engine::Collider& shop = Other("Shop", "Shop");
  shop.gameObject().AddComponent<TestShop>();
  enter->OnTriggerEnter(shop);
  stay->OnTriggerStay(shop);
  exit->OnTriggerExit(shop);
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "event", "update", "event", "exit", "event"}));

  // A tagged object without an interactable is ignored, but the stay timer still restarts.
  calls.clear();
  stay->tickPerTime = 0.04f;
  engine::Collider& bare = Other("Bare", "Shop");
  stay->OnTriggerStay(bare);
  stay->OnTriggerStay(bare);
  // This call finds 0.04 reached and clears the timer, though nothing is called or raised.
  stay->OnTriggerStay(bare);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(stay->tickTime(), 0.0f);
}

}  // namespace
