// The roe's launch, its collection flight and when its currency is credited.
#include <gtest/gtest.h>

#include "RoeWorld.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "game/player/Fisherman.h"
#include "game/roe/Bezier.h"

namespace {

using engine::Vec3;
using QCurrency::CurrencyType;

// Follows a roe from its launch to its landing and on into a container, whether it is collected by
// a direct call, by its own timer or by the fisherman's touch. The second and third arguments of
// MakeRoeData are the jump time and the delay before it collects itself, in seconds; a delay of 10
// keeps the timer out of a test. The credit comes when the flight starts, the lid closes when it
// ends a second later, and the roe is gone after 1.5 s.
class RoeTest : public roe_test::RoeWorld {};

TEST(BezierTest, InterpolatesAndClampsTheParameter) {
  const Vec3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 8};
  // The quadratic weights at t = 0.5 are 0.25, 0.5 and 0.25, which gives (2, 2, 2).
  const Vec3 mid = p0 * 0.25f + p1 * 0.5f + p2 * 0.25f;
  for (auto point : {&Bezier::GetBezierPoint, &Bezier::GetQuadraticPoint}) {
    EXPECT_EQ(point(p0, p1, p2, 0.5f), mid);
    EXPECT_EQ(point(p0, p1, p2, -1.0f), p0);
    EXPECT_EQ(point(p0, p1, p2, 2.0f), p2);
  }
}

TEST_F(RoeTest, LandsOnTheTargetAndIsCreditedOnceWhenItsFlightStarts) {
  // Raised to y = 1, so that a roe seen above that height must be on an arc and not on a straight
  // line from the ground.
  container->transform().SetPosition({0, 1, 0});
  Roe* roe = Launch(MakeRoeData(RoeType::ROE_2, 0.5f, 10.0f), {5, 0, 0}, {3, 0, 0});
  Run(0.6f);
  ASSERT_TRUE(roe->isCollectable);
  EXPECT_EQ(roe->transform().position(), Vec3(3, 0, 0));

  container->Collect(roe);
  EXPECT_EQ(Balance(CurrencyType::ROE_2), 1);  // at once, a second before it arrives
  EXPECT_EQ(Balance(CurrencyType::ROE_0) + Balance(CurrencyType::ROE_1) + Balance(CurrencyType::ROE_3), 0);
  EXPECT_TRUE(LidOpen(container));

  Run(0.5f);
  container->Collect(roe);  // touched again mid-flight
  EXPECT_EQ(Balance(CurrencyType::ROE_2), 1);
  EXPECT_GT(roe->transform().position().y, 1.0f);  // on its way over the container

  // 1.1 s after the collection: the flight is over and the lid shut, but the roe is still there,
  // shrinking.
  Run(0.6f);
  EXPECT_FALSE(LidOpen(container));
  EXPECT_EQ(roe->transform().position(), Vec3(0, 1, 0));
  // Reads as false once the roe is destroyed, where the plain pointer would dangle.
  engine::Ref<Roe> alive(roe);
  EXPECT_TRUE(alive);
  Run(0.5f);
  EXPECT_FALSE(alive);  // shrunk and destroyed 1.5 s after the flight began
  EXPECT_EQ(Balance(CurrencyType::ROE_2), 1);
}

// A collected roe goes back to its pool and comes out of it as a new one: not collectable
// until it lands, not collected, at the template's size, and credited again.
TEST_F(RoeTest, ACollectedRoeFromAPoolLaunchesAgainAsANewOne) {
  RoeData* kind = MakeRoeData(RoeType::ROE_1, 0.2f, 10.0f);
  engine::CodeTemplate roeTemplate{"Roe", [kind](engine::SceneObject& o) {
                                     // A size other than 1, so the check after reuse shows that
                                     // the shrinking was undone to the template's size.
                                     o.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
                                     o.AddComponent<Roe>()->brain = kind;
                                   }};
  engine::ObjectPool pool;
  auto launch = [&](Vec3 to) {
    engine::SceneObject* o = pool.Take(*engine, roeTemplate, {0, 0, 0}, engine::Quat::Identity());
    Roe* roe = o->GetComponent<Roe>();
    // Has to be known before the roe's end, when it is parked here for the next Take.
    roe->pool = &pool;
    roe->Launch(0.5f, to);
    return roe;
  };
  Roe* first = launch({2, 0, 0});
  Run(0.3f);
  container->Collect(first);
  engine::Ref<Roe> held(first);
  // Longer than the 1.5 s from collection to the end of the shrinking.
  Run(1.6f);
  EXPECT_FALSE(held) << "given back as if destroyed";
  EXPECT_EQ(pool.parked(), 1u);

  Roe* again = launch({-2, 0, 0});
  // The parked object itself comes back, so whatever the first life left on it has to be reset by
  // the second launch.
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->isActiveAndEnabled());
  EXPECT_FALSE(again->isCollectable);
  EXPECT_FALSE(again->isCollected);
  EXPECT_EQ(again->transform().localScale(), Vec3(0.3f, 0.3f, 0.3f));
  Run(0.3f);
  ASSERT_TRUE(again->isCollectable);
  EXPECT_EQ(again->transform().position(), Vec3(-2, 0, 0));
  container->Collect(again);
  EXPECT_EQ(Balance(CurrencyType::ROE_1), 2);
}

TEST_F(RoeTest, ATimerThatFiresDuringTheJumpOpensTheLidButCollectsNothing) {
  Roe* roe = Launch(MakeRoeData(RoeType::ROE_0, 1.0f, 0.5f), {0, 0, 0}, {2, 0, 0});
  // The timer fired at 0.5 s, but the jump lasts 1 s, so the roe is still in the air.
  Run(0.6f);
  EXPECT_TRUE(LidOpen(container));
  EXPECT_FALSE(roe->isCollected);
  Run(0.6f);
  EXPECT_TRUE(roe->isCollectable);
  EXPECT_FALSE(roe->isCollected);  // the timer does not fire again
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 0);

  // The missed timer does not spoil the roe: once landed it can still be collected by hand.
  container->Collect(roe);
  EXPECT_TRUE(roe->isCollected);
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 1);
}

TEST_F(RoeTest, CollectsItselfIntoTheFirstContainerAfterItsDelay) {
  // Made while the first container exists, so it does not become the instance that the timer uses.
  RoeContainer* second = MakeContainer("Second", 1);
  EXPECT_EQ(RoeContainer::instance(), container);
  Roe* roe = Launch(MakeRoeData(RoeType::ROE_3, 0.3f, 1.0f), {0, 0, 0}, {1, 0, 0});
  // Just short of the 1 s delay. The delay counts from the launch: counted from the landing at 0.3
  // s, it would end at 1.3 s and the check after the next 0.2 s would fail.
  Run(0.9f);
  EXPECT_FALSE(roe->isCollected);
  Run(0.2f);
  EXPECT_TRUE(roe->isCollected);
  EXPECT_TRUE(LidOpen(container));
  EXPECT_FALSE(LidOpen(second));
  EXPECT_EQ(Balance(CurrencyType::ROE_3), 1);
}

TEST_F(RoeTest, TheFishermansTouchHandsTheRoeToHisOwnContainer) {
  RoeContainer* carried = MakeContainer("Carried", 1);
  auto* fisherman = engine->CreateObject("Fisherman").AddComponent<Fisherman>();
  fisherman->container = carried;
  Roe* roe = Launch(MakeRoeData(RoeType::ROE_0, 0.2f, 10.0f), {0, 0, 0}, {1, 0, 0});
  Run(0.3f);

  // Leaving the roe does nothing; only the touch that follows hands it over.
  roe->OnInteractExit(fisherman);
  EXPECT_FALSE(roe->isCollected);
  roe->OnInteractEnter(fisherman);
  EXPECT_TRUE(roe->isCollected);
  EXPECT_TRUE(LidOpen(carried));
  EXPECT_FALSE(LidOpen(container));  // not the static instance
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 1);
}

TEST_F(RoeTest, ALandedRoeInHisReachGoesToHimOnceTheContainerHasRoom) {
  RoeContainer* carried = MakeContainer("Carried", 1);
  auto* fisherman = engine->CreateObject("Fisherman").AddComponent<Fisherman>();
  fisherman->container = carried;
  RoeData* kind = MakeRoeData(RoeType::ROE_0, 0.2f, 10.0f);
  Roe* flying = Launch(kind, {0, 0, 0}, {1, 0, 0});
  flying->OnInteractStay(fisherman);
  EXPECT_FALSE(flying->isCollected) << "not landed yet";
  Run(0.3f);
  // Fills the container by count alone, leaving the balances at 0, so the final balance of 1 comes
  // from this roe.
  carried->OnUpdate(carried->brain->Capacity());  // full
  flying->OnInteractStay(fisherman);
  EXPECT_FALSE(flying->isCollected);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "container is full."), 0) << "a stay does not ask a full container";
  carried->OnUpdate(0);
  // The fisherman has not left and entered again: staying in reach is enough once there is room.
  flying->OnInteractStay(fisherman);
  EXPECT_TRUE(flying->isCollected);
  EXPECT_EQ(Balance(CurrencyType::ROE_0), 1);
}

TEST_F(RoeTest, OnlyTheLatestFlightClosesTheLid) {
  RoeData* kind = MakeRoeData(RoeType::ROE_1, 0.2f, 10.0f);
  Roe* first = Launch(kind, {0, 0, 0}, {1, 0, 0});
  Roe* second = Launch(kind, {0, 0, 0}, {-1, 0, 0});
  Run(0.3f);
  container->Collect(first);
  Run(0.3f);
  container->Collect(second);
  Run(0.85f);  // 1.15 s after the first collection: its flight has ended
  // The end of the first flight must not shut the lid on the second roe, which is still under way.
  EXPECT_TRUE(LidOpen(container));
  Run(0.3f);  // 1.15 s after the second
  EXPECT_FALSE(LidOpen(container));
  EXPECT_EQ(Balance(CurrencyType::ROE_1), 2);
}

TEST_F(RoeTest, TheFlightFollowsAMovingContainer) {
  Roe* roe = Launch(MakeRoeData(RoeType::ROE_0, 0.2f, 10.0f), {0, 0, 0}, {4, 0, 0});
  Run(0.3f);
  container->Collect(roe);
  // The tween shared by all roe holds the flight just started, so the loop runs until the roe
  // arrives.
  while (Roe::lastMovementTween().IsPlaying()) {
    // The move comes before the frame, so the last step of the flight sees the container's final
    // position and the two can match exactly.
    container->transform().Translate({0.1f, 0, 0.05f});
    Frames(1);
  }
  // Makes sure the container really travelled during the flight, or the match below would say
  // little.
  EXPECT_GT(container->transform().position().x, 2.5f);
  EXPECT_EQ(roe->transform().position(), container->transform().position());
}

}  // namespace
