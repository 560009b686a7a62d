// The conversion effect: free slots, the pair filter, and one icon's road from the source
// element through the world into the target element.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "WalletFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "game/economy/CurrencyConversionEvent.h"

namespace {

using engine::Vec3;
using QCurrency::CurrencyType;

// Drives the conversion effect through its static event and watches it frame by frame. The fixture
// sets up a tilted main camera, two pills at screen positions and three icon templates told apart
// by their tags. Effect wires these into a component, which must exist before Raise because it
// hears only events sent after it subscribes. A raise fills slots counted by currentCount; a slot
// frees when its world icon reaches the area, while the coin and the on-screen icon still have
// their way to go.
class ConversionEffectTest : public testing_support::WalletTest {
 protected:
  ConversionEffectTest() {
    engine::SceneObject& cam = engine->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 10, -10});
    cam.transform().SetEulerAngles({45, 0, 0});
    cam.AddComponent<engine::Camera>();
    source = &engine->CreateObject("Roe Pill");
    source->transform().SetPosition({200, 800, 0});
    target = &engine->CreateObject("Gold Pill");
    target->transform().SetPosition({270, 900, 0});
    worldIcon = Template("World Icon");
    coinIcon = Template("Coin Icon");
    screenIcon = Template("Screen Icon");
  }
  std::shared_ptr<engine::ObjectTemplate> Template(const std::string& name) {
    // The name is captured by value because the template runs this function later, when the
    // caller's string may be gone.
    return std::make_shared<engine::CodeTemplate>(name, [name](engine::SceneObject& o) {
      o.SetTag(name == "Screen Icon" ? "ScreenIcon" : name == "Coin Icon" ? "CoinIcon" : "WorldIcon");
    });
  }
  // The component gets raw pointers to the templates; the fixture's shared pointers keep them
  // alive, so they must outlast the effect's use of them.
  CurrencyConversionEvent* Effect(CurrencyType from, int32_t maxCount, float perDelay) {
    auto* e = engine->CreateObject("Effect").AddComponent<CurrencyConversionEvent>();
    e->maxCount = maxCount;
    e->perDelay = perDelay;
    e->area = {2, 1, 3};
    e->fromParent = source;
    e->fromPrefab = worldIcon.get();
    e->from = from;
    e->toParent = target;
    e->toPrefab = coinIcon.get();
    e->toPrefab2 = screenIcon.get();
    e->to = CurrencyType::GOLD;
    return e;
  }
  // Icons in view: those done with are parked, inactive, for the next conversion.
  int Objects(const std::string& tag) {
    int n = 0;
    // Parked icons keep their tag and stay in the scene, so counting by tag alone would include
    // finished ones.
    for (auto& o : engine->scenes().GetActiveScene()->objects())
      if (o && o->CompareTag(tag) && o->activeInHierarchy()) ++n;
    return n;
  }
  void Raise(CurrencyType x) { CurrencyConversionEvent::OnConversion().Invoke(x, CurrencyType::GOLD); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.35 s gives 21 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine->RunFrame(1.0f / 60.0f);
  }

  engine::SceneObject* source = nullptr;
  engine::SceneObject* target = nullptr;
  std::shared_ptr<engine::ObjectTemplate> worldIcon, coinIcon, screenIcon;
};

TEST_F(ConversionEffectTest, FillsEveryFreeSlotAndRefillsOnlyWhatHasArrived) {
  CurrencyConversionEvent* e = Effect(CurrencyType::ROE_0, 10, 1.0f);
  Raise(CurrencyType::ROE_0);
  EXPECT_EQ(e->currentCount, 10);
  Raise(CurrencyType::ROE_0);
  EXPECT_EQ(e->currentCount, 10);

  // Icons start within a second and take a second to reach the area.
  int arrived = 0;
  // Steps of 1/240 s make it likely that arrivals are seen one by one, so the loop can stop at
  // exactly four. Its 600 steps cover 2.5 s, more than the 2 s the last icon can need.
  for (int i = 0; i < 600 && arrived < 4; ++i) {
    engine->RunFrame(1.0f / 240.0f);
    arrived = 10 - e->currentCount;
  }
  ASSERT_EQ(arrived, 4);
  Raise(CurrencyType::ROE_0);
  EXPECT_EQ(e->currentCount, 10);
}

TEST_F(ConversionEffectTest, OneSlotTakesOneIconAtATime) {
  CurrencyConversionEvent* e = Effect(CurrencyType::ROE_0, 1, 0.5f);
  Raise(CurrencyType::ROE_0);
  // At 0.3 s the only icon is still waiting or in flight, so the second raise finds no free slot
  // and is dropped rather than queued.
  Run(0.3f);
  Raise(CurrencyType::ROE_0);
  EXPECT_EQ(e->currentCount, 1);
  Run(1.5f);  // started within 0.5 s, arrived a second later
  EXPECT_EQ(e->currentCount, 0);
  Raise(CurrencyType::ROE_0);
  EXPECT_EQ(e->currentCount, 1);
}

TEST_F(ConversionEffectTest, PlaysOnlyForItsOwnPair) {
  CurrencyConversionEvent* first = Effect(CurrencyType::ROE_0, 5, 0.2f);
  CurrencyConversionEvent* second = Effect(CurrencyType::ROE_1, 5, 0.2f);
  Raise(CurrencyType::ROE_1);
  EXPECT_EQ(first->currentCount, 0);
  EXPECT_EQ(second->currentCount, 5);
  // The source matches the first effect but the target is not gold, so both halves of the pair
  // have to match.
  CurrencyConversionEvent::OnConversion().Invoke(CurrencyType::ROE_0, CurrencyType::ROE_1);
  EXPECT_EQ(first->currentCount, 0);
}

TEST_F(ConversionEffectTest, AnIconFliesToTheAreaHopsAsACoinAndFliesIntoTheTargetElement) {
  CurrencyConversionEvent* e = Effect(CurrencyType::ROE_0, 1, 0.0f);
  Raise(CurrencyType::ROE_0);
  Run(1.0f / 60.0f);  // no delay: it starts on the next tween update
  ASSERT_EQ(Objects("WorldIcon"), 1);
  Run(1.05f);
  EXPECT_EQ(Objects("WorldIcon"), 0);
  EXPECT_EQ(e->currentCount, 0);
  ASSERT_EQ(Objects("CoinIcon"), 1);

  // The coin lands on the area's horizontal plane within 3 units, then pauses 0.3 s.
  engine::SceneObject* coin = nullptr;
  for (auto& o : engine->scenes().GetActiveScene()->objects())
    if (o && o->CompareTag("CoinIcon")) coin = o.get();
  // The coin appeared about 1 s after the raise, so it is now about 1.6 s old and has landed. The
  // next 0.35 s outlasts its 0.3 s pause.
  Run(1.55f);
  ASSERT_NE(coin, nullptr);
  const Vec3 landed = coin->transform().position();
  EXPECT_FLOAT_EQ(landed.y, 1.0f);
  // The area's centre is (2, 1, 3), so x may lie from -1 to 5 and z from 0 to 6.
  EXPECT_LE(std::abs(landed.x - 2), 3.0f);
  EXPECT_LE(std::abs(landed.z - 3), 3.0f);
  Run(0.35f);
  EXPECT_EQ(Objects("CoinIcon"), 0);
  ASSERT_EQ(target->transform().childCount(), 1);  // the on-screen coin, under the gold pill
  engine::Transform* ui = target->transform().GetChild(0);
  // The on-screen coin must start away from the pill's origin, or it would have no way left to
  // fly.
  EXPECT_GT((ui->localPosition()).Magnitude(), 1.0f);
  Run(1.55f);
  EXPECT_EQ(target->transform().childCount(), 0);
}

TEST_F(ConversionEffectTest, ADisabledEffectStopsListeningForGood) {
  CurrencyConversionEvent* e = Effect(CurrencyType::ROE_0, 3, 0.2f);
  e->SetEnabled(false);
  e->SetEnabled(true);
  Raise(CurrencyType::ROE_0);
  EXPECT_EQ(e->currentCount, 0);
  // The event is static and outlives any one effect, so a handler left behind here would also
  // reach into later tests.
  EXPECT_FALSE(CurrencyConversionEvent::OnConversion().HasHandlers());
}

TEST_F(ConversionEffectTest, TheStartPointLiesUnderTheScreenPointAtTheCamerasDepth) {
  CurrencyConversionEvent* e = Effect(CurrencyType::ROE_0, 1, 0.0f);
  engine::Camera* cam = engine::Camera::FindMain(*engine);
  const Vec3 w = e->GetWorldPosition({100, 300, 55});
  const Vec3 back = cam->WorldToScreenPoint(w);
  EXPECT_NEAR(back.x, 100, 0.01f);
  EXPECT_NEAR(back.y, 300, 0.01f);
  // The 55 passed in as z is not used as the depth: the point comes back at depth 10.
  EXPECT_NEAR(back.z, 10, 0.001f);
  // The scatter is random, so it is drawn 20 times; y must stay 0 to keep landing points on the
  // area's plane.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(e->GetRandomization(-3, 3).y, 0.0f);
}

}  // namespace
