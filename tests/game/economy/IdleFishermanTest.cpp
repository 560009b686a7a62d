// The idle fisherman: ready from his first frame, the claim's timeline, the timer's eased
// fill, and which parts of it game time scales.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "WalletFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/ui/Slider.h"
#include "game/economy/IdleFisherman.h"

namespace {

using engine::Vec3;
using QCurrency::CurrencyType;

class IdleFishermanTest : public testing_support::WalletTest {
 protected:
  IdleFishermanTest() {
    fishTemplate = Template("Fish");
    coinTemplate = Template("Coin");
    auto b = std::make_shared<IdleFishermanBrain>();
    b->SetName("IdleFishermanBrain");
    b->cooldown = 10;
    b->coinAmount = 7;
    b->fishPrefab = fishTemplate.get();
    b->coinPrefab = coinTemplate.get();
    brain = static_cast<IdleFishermanBrain*>(engine->resources().Add(b));

    engine::SceneObject& o = engine->CreateObject("Idle Fisherman");
    o.transform().SetPosition({4, 1, 2});
    idle = o.AddComponent<IdleFisherman>();
    idle->brain = brain;
    idle->slider = engine->CreateObject("Slider").AddComponent<engine::Slider>();
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject& fish = engine->CreateObject("Catch", nullptr, &o.transform());
      fish.SetActive(false);
      idle->fishes.emplace_back(&fish);
    }
    Frames(1);  // his first frame: ready
  }
  std::shared_ptr<engine::ObjectTemplate> Template(const std::string& tag) {
    return std::make_shared<engine::CodeTemplate>(tag, [tag](engine::SceneObject& o) { o.SetTag(tag); });
  }
  // The object in view with the tag: a hop that is over parks its object for the next claim.
  engine::SceneObject* Find(const std::string& tag) {
    for (auto& o : engine->scenes().GetActiveScene()->objects())
      if (o && o->CompareTag(tag) && o->activeInHierarchy()) return o.get();
    return nullptr;
  }
  bool CatchShown() { return idle->fishes[0]->activeSelf() && idle->fishes[1]->activeSelf(); }
  int32_t Gold() { return wallet->GetCount(CurrencyType::GOLD); }
  void Run(float seconds) { Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }

  std::shared_ptr<engine::ObjectTemplate> fishTemplate, coinTemplate;
  IdleFishermanBrain* brain = nullptr;
  IdleFisherman* idle = nullptr;
};

TEST_F(IdleFishermanTest, AClaimHopsAFishTurnsItIntoACoinAndCreditsTheGoldAt1Point8Seconds) {
  EXPECT_EQ(idle->fillAmount, 1.0f);
  EXPECT_TRUE(CatchShown());
  idle->OnInteractEnter(nullptr);
  EXPECT_FALSE(CatchShown());
  ASSERT_NE(Find("Fish"), nullptr);
  const Vec3 spot = Find("Fish")->transform().position();
  // The fish appears at a random offset of at most 1.5 on each axis from his position (4, 1, 2).
  for (float axis : {spot.x - 4, spot.y - 1, spot.z - 2}) EXPECT_LE(std::abs(axis), 1.5f);

  // The hop takes 1.5 s and the pause 0.3 s, so the gold is due at 1.8 s. The checks at 1.7 s and
  // 1.9 s bracket that moment.
  Run(1.7f);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(Find("Fish")->transform().position(), spot);  // it hopped in place
  Run(0.2f);
  EXPECT_EQ(Gold(), 7);
  EXPECT_EQ(Find("Fish"), nullptr);
  EXPECT_NE(Find("Coin"), nullptr);
  Run(1.8f);
  EXPECT_EQ(Find("Coin"), nullptr);
  EXPECT_EQ(Gold(), 7);
}

TEST_F(IdleFishermanTest, TheTimerFillsWithTheDefaultEaseAndOnlyAFullOneClaims) {
  idle->OnInteractEnter(nullptr);
  Frames(1);
  EXPECT_LT(idle->slider->value(), 0.01f);
  // Together with the single frame above this makes 150 frames, exactly 5 s. OutQuad at half time
  // gives 1 - 0.5 * 0.5 = 0.75.
  Run(5.0f - 1.0f / 30.0f);
  EXPECT_NEAR(idle->fillAmount, 0.75f, 0.01f);  // OutQuad at half the cooldown
  EXPECT_NEAR(idle->slider->value(), 0.75f, 0.01f);
  EXPECT_FALSE(CatchShown());

  idle->OnInteractExit(nullptr);
  idle->OnInteractEnter(nullptr);  // not full: nothing
  // This reaches 7 s. Had the claim at 5 s counted, its gold would have come at 6.8 s and the
  // total would be 14.
  Run(2.0f);
  EXPECT_EQ(Gold(), 7);  // only the first claim
  // The total is now 10.1 s, just past the cooldown; the ignored claim did not restart the timer.
  Run(3.1f);
  EXPECT_EQ(idle->fillAmount, 1.0f);
  EXPECT_TRUE(CatchShown());

  idle->OnInteractEnter(nullptr);
  Run(1.9f);
  EXPECT_EQ(Gold(), 14);
}

TEST_F(IdleFishermanTest, AtTimeScaleZeroOnlyThePauseBeforeTheCoinRuns) {
  idle->OnInteractEnter(nullptr);
  Run(1.6f);  // the fish has landed; its 0.3 s pause is pending
  const float fill = idle->fillAmount;
  engine->time().SetTimeScale(0);
  // The pause runs on unscaled time, so it ends and the coin appears although game time stands
  // still.
  Run(0.4f);
  EXPECT_EQ(Gold(), 7);
  engine::SceneObject* coin = Find("Coin");
  ASSERT_NE(coin, nullptr);
  const Vec3 at = coin->transform().position();
  Run(2.0f);
  EXPECT_EQ(coin->transform().position(), at);  // the coin's hop stands still
  EXPECT_EQ(idle->fillAmount, fill);            // and so does the timer
}

TEST_F(IdleFishermanTest, WithoutItsTemplatesHeWarnsOnceAndClaimsNothing) {
  // One missing template is enough to block a claim, even with the fish template still set. The
  // second claim attempt shows that the warning is not repeated.
  brain->coinPrefab = nullptr;
  idle->OnInteractEnter(nullptr);
  idle->OnInteractEnter(nullptr);
  Run(2.0f);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "nothing can be claimed"), 1);
}

}  // namespace
