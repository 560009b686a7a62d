/*
 * Checks the scale tweens, the label that turns to the camera and the developer key that captures
 * materials. The tweens share one contract: starting again or killing first completes the running
 * play, so the scale returns to a known value and never builds up errors. Time is driven by hand,
 * at 1/30 s a frame through the fixture or in finer steps where the shape of the curve matters.
 * The frame counts in the tests are worked out from the durations and delays set just above them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/DeveloperHelper.h"
#include "game/presentation/LookatCamera.h"
#include "game/presentation/ScaleBouncingTween.h"
#include "game/presentation/ScaleTween.h"

namespace {

using engine::Vec3;
using namespace QuendoLibrary;

class TweenHelpersTest : public testing_support::EngineTest {
 protected:
  TweenHelpersTest() { engine::TweenManager::Of(*engine); }
  engine::SceneObject& Object(const char* name = "Pop") { return engine->CreateObject(name); }
};

TEST_F(TweenHelpersTest, ScaleTweenCalledTwiceCompletesTheFirstThenSnapsBack) {
  auto& object = Object();
  auto* scale = object.AddComponent<ScaleTween>();
  scale->fromValue = {0.5f, 0.5f, 0.5f};
  scale->endValue = {2, 2, 2};
  scale->duration = 1;
  scale->easing = "Linear";

  scale->DOBouncy();
  EXPECT_EQ(object.transform().localScale(), scale->fromValue) << "set from the start value at once";
  // Ten frames are a third of a second, so the linear tween stands near 0.5 + 1.5 / 3 = 1, well
  // inside both ends.
  Frames(10);
  EXPECT_GT(object.transform().localScale().x, 0.5f);
  EXPECT_LT(object.transform().localScale().x, 2.0f);

  scale->DOBouncy();
  EXPECT_EQ(object.transform().localScale(), scale->fromValue);
  EXPECT_TRUE(scale->IsPlaying());
  // 31 frames are about 1.03 s, just past the full second counted from the second call.
  Frames(31);
  EXPECT_EQ(object.transform().localScale(), scale->endValue);
  EXPECT_FALSE(scale->IsPlaying());
}

TEST_F(TweenHelpersTest, ScaleTweenKillCompletesAndLoopsAndDelayAreApplied) {
  auto& object = Object();
  auto* scale = object.AddComponent<ScaleTween>();
  scale->fromValue = {1, 1, 1};
  scale->endValue = {3, 3, 3};
  scale->duration = 0.5f;
  scale->startDelay = 0.5f;
  scale->loopCount = 2;
  scale->loopType = engine::LoopType::Yoyo;

  scale->DOKill();  // nothing started: nothing happens
  EXPECT_EQ(object.transform().localScale(), Vec3::One());
  EXPECT_FALSE(scale->IsPlaying());

  // The delay of 0.5 s is spent once, then come two plays of 0.5 s each, so the whole run ends at
  // 1.5 s. A delay repeated before the second play would still be running at the last check.
  scale->DOBouncy();
  Frames(12);  // 0.4 s: still in the delay
  EXPECT_EQ(object.transform().localScale(), scale->fromValue);
  Frames(18);  // 1.0 s: end of the first play
  EXPECT_NEAR(object.transform().localScale().x, 3, 0.05f);
  Frames(16);  // 1.53 s: the yoyo loop came back
  EXPECT_NEAR(object.transform().localScale().x, 1, 0.01f);
  EXPECT_FALSE(scale->IsPlaying());

  scale->DOBouncy();
  // Kill jumps to the end of all loops, not of the current one: the first play ends at 3, but the
  // second brings the scale back to 1.
  scale->DOKill();
  EXPECT_EQ(object.transform().localScale(), Vec3::One()) << "a yoyo of two plays ends where it began";
}

TEST_F(TweenHelpersTest, PunchNeverGoesBelowItsStartAndEndsExactlyThere) {
  auto& object = Object();
  auto* punch = object.AddComponent<ScaleBouncingTween>();
  // Pins the defaults that scenes get when they do not set these fields.
  EXPECT_EQ(punch->vibrato, 10);
  EXPECT_EQ(punch->endValue, Vec3::Zero());
  // For a punch this is the amount added to the scale and not a target, so the peak may reach 1.2
  // at most and the end is 1 again.
  punch->endValue = {0.2f, 0.2f, 0.2f};
  punch->duration = 0.5f;

  punch->DOBouncy();
  float lowest = 10, highest = 0;
  int rises = 0;
  float previous = 1;
  bool rising = false;
  // 300 steps of 1/600 s are exactly the duration of 0.5 s. The fine step keeps short bounces from
  // falling between two samples, and the cap ends the loop even if the tween does not stop.
  for (int i = 0; i < 300 && punch->IsPlaying(); ++i) {
    engine->RunFrame(1 / 600.0f);
    const Vec3 s = object.transform().localScale();
    EXPECT_FLOAT_EQ(s.x, s.y);
    lowest = std::min(lowest, s.x);
    highest = std::max(highest, s.x);
    // Counts only the turn from falling or resting to rising, so a climb over many samples is one
    // rise.
    if (s.x > previous && !rising) ++rises;
    rising = s.x > previous;
    previous = s.x;
  }
  EXPECT_FALSE(punch->IsPlaying());
  EXPECT_GE(lowest, 1.0f);
  EXPECT_GT(highest, 1.1f);
  EXPECT_LE(highest, 1.2f + 1e-5f);
  EXPECT_GE(rises, 3) << "rises and falls back several times";
  const Vec3 end = object.transform().localScale();
  // Compared exactly and without tolerance, since a small remainder would add up over many
  // punches.
  EXPECT_EQ(end.x, 1.0f);
  EXPECT_EQ(end.y, 1.0f);
  EXPECT_EQ(end.z, 1.0f);
}

TEST_F(TweenHelpersTest, PunchRepeatedMidwayCompletesTheFirstSoTheScaleNeverDrifts) {
  auto& object = Object();
  auto* punch = object.AddComponent<ScaleBouncingTween>();
  punch->endValue = {0.5f, 0.5f, 0.5f};
  punch->duration = 1;
  // Each new punch starts 4 frames, about 0.13 s, into a one-second one. If it took the
  // half-scaled size as its base, five of them would leave the object at a wrong size.
  for (int i = 0; i < 5; ++i) {
    punch->DOBouncy();
    Frames(4);
  }
  punch->DOKill();
  EXPECT_EQ(object.transform().localScale(), Vec3::One());
}

TEST_F(TweenHelpersTest, PlayOnAwakeStartsOnTheFirstFrame) {
  auto& a = Object("A");
  auto* scale = a.AddComponent<ScaleTween>();
  scale->playOnAwake = true;
  scale->fromValue = {0, 0, 0};
  scale->endValue = {1, 1, 1};
  scale->duration = 1;
  auto* punch = Object("B").AddComponent<ScaleBouncingTween>();
  punch->playOnAwake = true;
  punch->endValue = {1, 1, 1};
  punch->duration = 1;
  // Adding the component does not start the tween, so the fields can still be set after it; the
  // first frame does.
  EXPECT_FALSE(scale->IsPlaying());
  Frames(1);
  EXPECT_TRUE(scale->IsPlaying());
  EXPECT_TRUE(punch->IsPlaying());
}

TEST_F(TweenHelpersTest, LookatCameraFacesTheCameraFoundAtCreation) {
  auto& cameraObject = Object("Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  auto* first = cameraObject.AddComponent<engine::Camera>();
  cameraObject.transform().SetPosition({0, 10, -10});
  auto& label = Object("Label");
  label.transform().SetPosition({5, 0, 0});
  // The label takes its camera here, while the first camera is the only one.
  label.AddComponent<LookatCamera>();

  auto& other = Object("Other camera");
  other.transform().SetPosition({100, 0, 0});
  other.SetTag(engine::Camera::kMainCameraTag);
  other.AddComponent<engine::Camera>();
  first->SetEnabled(false);  // the other camera is the main one now
  // Confirms the setup: a label that looked up the main camera each frame would now turn to the
  // other one, and the checks below would fail.
  ASSERT_EQ(engine::Camera::FindMain(*engine)->gameObject().GetName(), "Other camera");
  Frames(2);

  // The offset is (-5, 10, -10) with length 15, so the direction is (-1/3, 2/3, -2/3). The other
  // camera lies along +x, which would give a dot product of -1/3 and not 1.
  const Vec3 toCamera = (cameraObject.transform().position() - label.transform().position()).Normalized();
  EXPECT_NEAR(Vec3::Dot(label.transform().forward(), toCamera), 1, 1e-4f);
  EXPECT_NEAR(Vec3::Dot(label.transform().right(), Vec3::Up()), 0, 1e-4f) << "no roll against world up";
}

TEST_F(TweenHelpersTest, DeveloperKeyCapturesTheRenderersOwnMaterials) {
  auto shared = engine::Material::Lit({1, 0, 0, 1});
  auto* renderer = Object("Crate").AddComponent<engine::MeshRenderer>();
  // The same material fills both slots, so two captured entries show that slots are counted and
  // not distinct materials.
  renderer->SetSharedMaterials({shared, shared});
  auto* helper = Object("Dev").AddComponent<DeveloperHelper>();
  helper->renderers = renderer;
  helper->KeyCode = engine::Key::F1;
  // A frame without the key pressed must capture nothing.
  Frames(1);
  EXPECT_FALSE(helper->material);

  engine->input().SetKeys({engine::Key::F1}, {engine::Key::F1});
  // Called directly, so the key state set above is what the helper sees.
  helper->OnFrame();
  ASSERT_TRUE(helper->material);
  EXPECT_NE(helper->material.Get(), shared.get()) << "reading the list gives the renderer its own copies";
  EXPECT_EQ(helper->material.Get(), renderer->sharedMaterial());
  EXPECT_EQ(helper->instanceID, static_cast<int32_t>(helper->material->InstanceId()));
  ASSERT_EQ(helper->materials.size(), 2u);
  EXPECT_EQ(helper->materials[1].Get(), renderer->sharedMaterials()[1]);
  EXPECT_TRUE(logs->Contains("\"Crate\" has 2 materials"));

  // With no frame in between, the key still counts as pressed and the helper captures again. An
  // empty list must clear the material, the id and the list left from the first capture.
  renderer->SetSharedMaterials({});
  helper->OnFrame();
  EXPECT_FALSE(helper->material);
  EXPECT_EQ(helper->instanceID, 0);
  EXPECT_TRUE(helper->materials.empty());
  EXPECT_TRUE(logs->Contains("\"Crate\" has no materials"));
}

}  // namespace
