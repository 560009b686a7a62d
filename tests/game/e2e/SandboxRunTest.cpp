// The sandbox level from the shipped content files, run headless: a scripted thumb on the
// joystick steers the fisherman onto a fish and then over the roe it squeezes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Resources.h"
#include "engine/data/Content.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencyData.h"
#include "game/fish/Fish.h"
#include "game/player/Fisherman.h"
#include "game/roe/ContainerBrain.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"

using engine::InputTime;
using engine::Vec2;
using engine::Vec3;

namespace {

class SandboxRun : public testing_support::EngineTest {
 protected:
  SandboxRun() {
    auto input = std::make_unique<engine::ScriptedInputSource>(*engine);
    thumb = input.get();
    engine::InstallHeadlessRuntime(*engine, std::move(input));
    engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    engine->scenes().LoadScene("Base");
    RunUntil([&] { return engine->FindObjectOfType<Fisherman>() != nullptr; }, 2);
    fisherman = engine->FindObjectOfType<Fisherman>();
    for (Fish* f : engine->FindObjectsOfType<Fish>())
      if (f->gameObject().GetName() == "Fish Soft") fish = f;
  }

  // One frame, noting every roe flight that has started.
  void Frame() {
    Frames(1);
    for (Roe* r : engine->FindObjectsOfType<Roe>())
      if (r->isCollected && std::find(flown.begin(), flown.end(), r) == flown.end()) flown.push_back(r);
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  Vec2 StickCentre() { return fisherman->joystick->screenPosition(); }
  // Holds the stick toward a ground point, as a thumb would, refreshed every frame.
  bool WalkTo(Vec3 goal, float within, float seconds) {
    if (!fisherman->joystick->held()) {
      thumb->Press(InputTime::Frame(thumb->nextFrame()), StickCentre());
      Frame();  // the press lands at the centre before the thumb moves
    }
    bool arrived = RunUntil(
        [&] {
          Vec3 d = goal - fisherman->transform().position();
          d.y = 0;
          if (d.Magnitude() <= within) return true;
          Vec3 n = d.Normalized();
          float radius = fisherman->joystick->screenSize().x * 0.5f;
          thumb->Move(InputTime::Frame(thumb->nextFrame()), StickCentre() + Vec2{n.x, n.z} * radius);
          return false;
        },
        seconds);
    thumb->Release(InputTime::Frame(thumb->nextFrame()));
    Frame();
    return arrived;
  }
  int32_t Roe0() { return currency()->GetCurrency(QCurrency::CurrencyType::ROE_0)->Count(); }
  QCurrency::CurrencyData* currency() { return fisherman->container->currencyData.Get(); }
  Roe* LandedRoe() {
    for (Roe* r : engine->FindObjectsOfType<Roe>())
      if (r->isCollectable && !r->isCollected && std::find(outOfReach.begin(), outOfReach.end(), r) == outOfReach.end())
        return r;
    return nullptr;
  }

  engine::ScriptedInputSource* thumb = nullptr;
  Fisherman* fisherman = nullptr;
  Fish* fish = nullptr;
  std::vector<Roe*> flown;
  std::vector<Roe*> outOfReach;
};

TEST_F(SandboxRun, RollingOverAFishYieldsRoeThatFliesIntoTheContainerUntilFull) {
  ASSERT_NE(fisherman, nullptr);
  ASSERT_NE(fish, nullptr);
  ASSERT_TRUE(fisherman->container);
  // Small container so that it fills; roe collects itself only much later.
  auto* brain = dynamic_cast<ContainerBrain*>(engine->resources().Find("ContainerBrain"));
  ASSERT_NE(brain, nullptr);
  brain->capacities = {3};
  auto* roeKind = fish->brain->roe.Get();
  roeKind->collectDelay = 1000;
  const int32_t capacity = fish->brain->capacity;

  // Onto the fish: the roller presses it, he slows by hardness ÷ force.
  // Up the dock beside the roe stall, then across onto the fish with the roller.
  const Vec3 f = fish->transform().position();
  ASSERT_TRUE(WalkTo({0.6f, f.y, f.z}, 0.2f, 5));
  Vec3 onFish = f + Vec3{1.1f, 0, 0};
  ASSERT_TRUE(WalkTo(onFish, 0.15f, 5));
  ASSERT_TRUE(RunUntil([&] { return fish->isDeformed; }, 3));
  EXPECT_FLOAT_EQ(fisherman->moveHardness, fish->brain->hardness / 3.0f);
  EXPECT_LT(fish->RoeCount(), capacity);

  // Standing on it, a roe comes out at most once per roeCooldown.
  ASSERT_TRUE(RunUntil([&] { return fish->RoeCount() == 0; }, 7));
  EXPECT_EQ(Roe0(), 0);  // nothing collected yet: the roe lie where they landed

  // Walk into landed roe: each is credited once, when its flight starts. His reach takes a
  // roe up as he comes near; one that jumped behind the roe stall's counter is left there.
  for (int tries = 0; flown.size() < 3 && tries < 10; ++tries) {
    ASSERT_TRUE(RunUntil([&] { return LandedRoe() != nullptr; }, 3));
    Roe* target = LandedRoe();
    size_t before = flown.size();
    WalkTo(target->transform().position(), 0.3f, 6);
    if (!RunUntil([&] { return flown.size() > before; }, 1)) {
      outOfReach.push_back(target);
      continue;
    }
    EXPECT_EQ(Roe0(), static_cast<int32_t>(flown.size()));
  }
  ASSERT_EQ(flown.size(), 3u);
  Frame();
  EXPECT_TRUE(fisherman->container->IsFull());

  // Full: the next roe he touches stays on the ground, however many he touches, and the
  // container says so once.
  Roe* refused = nullptr;
  for (int tries = 0; !refused && tries < 6; ++tries) {
    ASSERT_TRUE(RunUntil([&] { return LandedRoe() != nullptr; }, 4));
    Roe* candidate = LandedRoe();
    const bool reached = WalkTo(candidate->transform().position(), 0.3f, 6);
    Frame();
    if (reached && !candidate->isCollected) refused = candidate;
    else outOfReach.push_back(candidate);
  }
  ASSERT_NE(refused, nullptr) << "no roe within his reach was refused";
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "container is full."), 1);
  const Vec3 where = refused->transform().position();
  engine::Ref<Roe> kept(refused);
  EXPECT_EQ(Roe0(), 3);
  // Refused, it lies where it landed, hidden under him while he stands on it, and is
  // collected once there is room and he walks into it again.
  for (int i = 0; i < 60; ++i) Frame();
  ASSERT_TRUE(kept) << "a refused roe was destroyed";
  EXPECT_FALSE(refused->isCollected);
  EXPECT_TRUE(refused->isCollectable);
  EXPECT_LT((refused->transform().position() - where).Magnitude(), 1e-4f);
  currency()->GetCurrency(QCurrency::CurrencyType::ROE_0)->Add(-3);  // sold
  fisherman->container->OnUpdate();
  WalkTo(fisherman->transform().position() + Vec3{0, 0, -3}, 0.3f, 4);
  WalkTo(where, 0.3f, 6);
  ASSERT_TRUE(RunUntil([&] { return refused->isCollected; }, 1));
  EXPECT_EQ(Roe0(), 1);
  brain->capacities = {3};

  // Walking far away takes the fish out of view, more than `cooldown` after its last push:
  // it reloads. (Leaving the view sooner would not, so he waits in view first.)
  ASSERT_TRUE(RunUntil([&] { return engine->time().time() - fish->lastGrindingTime > fish->brain->cooldown; }, 5));
  EXPECT_FALSE(logs->Contains("Fish reloaded"));
  ASSERT_TRUE(WalkTo({1.0f, f.y, 8.5f}, 0.5f, 8));  // the dock's far end: the fish is behind the camera
  ASSERT_TRUE(RunUntil([&] { return logs->Contains("Fish reloaded"); }, 6));
  EXPECT_EQ(fish->RoeCount(), capacity);
  EXPECT_FALSE(fish->isDeformed);
  EXPECT_GT(engine->time().time() - fish->lastGrindingTime, fish->brain->cooldown);
}

}  // namespace
