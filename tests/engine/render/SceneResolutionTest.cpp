#include "engine/render/SceneResolution.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::SceneResolution;
using engine::SceneResolutionPolicy;
using engine::Vec2i;

namespace {

constexpr float kBudget = 1.0f / 30.0f;
const SceneResolutionPolicy kDynamic{0, 0, true, kBudget, 0.5f};

void Frames(SceneResolution& r, float frameSeconds, float forSeconds) {
  for (float t = 0; t < forSeconds; t += frameSeconds) r.ObserveFrame(frameSeconds);
}

// A device whose frame time grows with the 3D view's pixels: `full` seconds at scale 1,
// never faster than the 30 fps the loop is held to.
float DeviceFrame(float scale, float full) { return std::max(kBudget, full * scale * scale); }

void Play(SceneResolution& r, float full, float forSeconds) {
  for (float t = 0; t < forSeconds;) {
    const float frame = DeviceFrame(r.dynamicScale(), full);
    r.ObserveFrame(frame);
    t += frame;
  }
}

}  // namespace

TEST(SceneResolutionTest, CapKeepsTheAspectAndOnlyShrinks) {
  struct Case {
    Vec2i drawable;
    int maxPixels;
    bool capped;
  } cases[] = {
      {{1170, 2532}, 1'500'000, true},   // a phone at device pixel ratio 3
      {{780, 1688}, 1'500'000, false},   // the same at 2: 1.3 MP
      {{2048, 2732}, 1'500'000, true},   // a tablet
      {{540, 960}, 0, false},            // no cap
      {{0, 0}, 1'500'000, false},
  };
  for (const Case& c : cases) {
    const Vec2i s = SceneResolution({c.maxPixels, 0, false, kBudget, 0.5f}).SceneSize(c.drawable);
    if (!c.capped) {
      EXPECT_EQ(s, c.drawable) << c.drawable.x;
      continue;
    }
    EXPECT_LE(double(s.x) * s.y, c.maxPixels * 1.002) << c.drawable.x;
    EXPECT_GE(double(s.x) * s.y, c.maxPixels * 0.99) << c.drawable.x;
    EXPECT_NEAR(double(s.x) / s.y, double(c.drawable.x) / c.drawable.y, 0.002) << c.drawable.x;
  }
}

TEST(SceneResolutionTest, PixelRatioCapDrawsAsAtThatRatio) {
  const SceneResolution r({1'500'000, 2.0f, false, kBudget, 0.5f});
  EXPECT_EQ(r.SceneSize({1170, 2532}, 3.0f), (Vec2i{780, 1688}));  // 1.3 MP: within the pixel cap
  EXPECT_EQ(r.SceneSize({780, 1688}, 2.0f), (Vec2i{780, 1688}));
  const Vec2i tablet = r.SceneSize({2048, 2732}, 2.0f);  // the pixel cap is the lower one
  EXPECT_LE(double(tablet.x) * tablet.y, 1.5e6 * 1.002);
  EXPECT_GE(double(tablet.x) * tablet.y, 1.5e6 * 0.99);
}

TEST(SceneResolutionTest, SlowFramesLowerTheScaleButNeverBelowTheFloor) {
  SceneResolution r(kDynamic);
  Play(r, 1.0f, 20);  // too slow even at the floor
  EXPECT_FLOAT_EQ(r.dynamicScale(), 0.5f);
  EXPECT_EQ(r.SceneSize({1000, 2000}), (Vec2i{500, 1000}));

  // Without the dynamic part slow frames change nothing.
  SceneResolution fixed({0, 0, false, kBudget, 0.5f});
  Frames(fixed, 0.3f, 10);
  EXPECT_EQ(fixed.SceneSize({1000, 2000}), (Vec2i{1000, 2000}));
}

TEST(SceneResolutionTest, OneStallMovesNothingAndRoomRaisesTheScaleBack) {
  SceneResolution r(kDynamic);
  for (int i = 0; i < 20; ++i) {
    Frames(r, kBudget, kBudget * 7);
    r.ObserveFrame(1.0f / 3.0f);  // the page came back from the background
  }
  EXPECT_FLOAT_EQ(r.dynamicScale(), 1.0f);

  Play(r, 0.1f, 3);
  const float low = r.dynamicScale();
  ASSERT_LT(low, 0.75f);
  Frames(r, kBudget, 1.5f);
  EXPECT_FLOAT_EQ(r.dynamicScale(), low) << "a step up waits for frames to keep within budget a while";
  Frames(r, kBudget, 30);
  EXPECT_FLOAT_EQ(r.dynamicScale(), 1.0f);
}

TEST(SceneResolutionTest, FramesSlowForAnotherReasonKeepTheFullScaleMostOfTheTime) {
  // 60 ms a frame whatever the pixels: a step down buys nothing and is undone.
  SceneResolution r(kDynamic);
  float scaleTime = 0;
  for (int i = 0; i < 2000; ++i) {
    r.ObserveFrame(0.06f);
    scaleTime += r.dynamicScale();
  }
  EXPECT_GT(scaleTime / 2000, 0.95f);
  EXPECT_FLOAT_EQ(r.dynamicScale(), 1.0f);
}

TEST(SceneResolutionTest, SettlesOnTheLargestScaleTheDeviceCarriesAndRetriesRarely) {
  // 90 ms a frame at full scale: within budget up to a scale of about 0.6.
  SceneResolution r(kDynamic);
  float lowest = 1, previous = 1;
  int stepsUp = 0;
  for (float t = 0; t < 120;) {
    const float frame = DeviceFrame(r.dynamicScale(), 0.09f);
    r.ObserveFrame(frame);
    t += frame;
    if (r.dynamicScale() > previous) ++stepsUp;
    previous = r.dynamicScale();
    if (t > 20) lowest = std::min(lowest, previous);
  }
  EXPECT_GE(lowest, 0.45f);
  EXPECT_LE(r.dynamicScale(), 0.62f);
  EXPECT_GE(r.dynamicScale(), 0.45f);
  EXPECT_LE(stepsUp, 12) << "each failed step up doubles the wait before the next";
}
