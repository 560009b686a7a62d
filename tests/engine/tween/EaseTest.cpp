/*
 * Checks the easing curves as plain functions from progress to eased value, with no engine or
 * scene running. Two tests go through the whole enum by way of a shared list: one pins the end
 * values and finiteness, the other the name lookup. The rest pin single points worked out by hand,
 * or sample a curve densely to find its extremes and limits.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
namespace {

// Relies on the enumerators running from 0 without gaps and on Count coming last; a curve added
// before Count is then covered with no change here.
std::vector<Ease> AllCurves() {
  std::vector<Ease> all;
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) all.push_back(static_cast<Ease>(i));
  return all;
}

// The ends are compared exactly, so a curve whose formula only comes close to 0 or 1 there fails.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : AllCurves()) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    // Outside the unit interval the progress is clamped first.
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    // NaN fails every ordered comparison, so it can slip through a clamp built from them; it has
    // to come out as 0.
    EXPECT_EQ(EaseValue(e, NAN), 0.0f);
    for (float t = 0.01f; t < 1; t += 0.01f) EXPECT_TRUE(std::isfinite(EaseValue(e, t)));
  }
}

// Unset must give OutQuad's value, 0.75 at the halfway point. InExpo at 0.5 is 2^-5, which is
// 1/32.
TEST(Ease, KnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f},   {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InExpo, 0.5f, 1.0f / 32},
      {Ease::OutExpo, 0.5f, 1 - 1.0f / 32}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InBounce, 1 - 1 / 2.75f, 0.0f}, {Ease::Unset, 0.5f, 0.75f},
      {Ease::Flash, 1.0f / 3, 1.0f},     {Ease::Flash, 2.0f / 3, 0.0f},      {Ease::Flash, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, ElasticAndBackOvershootAndBounceBounces) {
  auto maxOf = [](Ease e) {
    float m = 0;
    for (float t = 0; t <= 1; t += 0.001f) m = std::max(m, EaseValue(e, t));
    return m;
  };
  auto minOf = [](Ease e) {
    float m = 0;
    for (float t = 0; t <= 1; t += 0.001f) m = std::min(m, EaseValue(e, t));
    return m;
  };
  EXPECT_GT(maxOf(Ease::OutElastic), 1.2f);
  EXPECT_GT(maxOf(Ease::OutBack), 1.05f);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_LT(minOf(Ease::InElastic), -0.2f);

  // InBounce returns to 0 between its bounces and rises again after each.
  for (float zero : {1 - 2.5f / 2.75f, 1 - 2 / 2.75f, 1 - 1 / 2.75f}) EXPECT_NEAR(EaseValue(Ease::InBounce, zero), 0, 1e-5f);
  // One sample inside each of the first three arcs, which the zeros near 0.091, 0.273 and 0.636
  // separate.
  for (float bump : {0.045f, 0.18f, 0.45f}) EXPECT_GT(EaseValue(Ease::InBounce, bump), 0.01f);
  for (float t = 0; t <= 1; t += 0.001f) {
    EXPECT_GE(EaseValue(Ease::InBounce, t), -1e-6f);
    EXPECT_LE(EaseValue(Ease::InBounce, t), 1.0f);
  }
}

// The value runs 0 to 1, back to 0 and up to 1 again, a third of the time each.
TEST(Ease, FlashBlinksToTheEndAndBack) {
  for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(EaseValue(e, 1.0f / 3), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(e, 2.0f / 3), 0.0f, 1e-5f);
    for (float t = 0; t <= 1; t += 0.01f) {
      EXPECT_GE(EaseValue(e, t), 0.0f);
      EXPECT_LE(EaseValue(e, t), 1.0f);
    }
  }
  // Halfway up the first blink the eased variants differ: InFlash is still dimmer than OutFlash.
  EXPECT_LT(EaseValue(Ease::InFlash, 1.0f / 6), EaseValue(Ease::OutFlash, 1.0f / 6));
}

TEST(Ease, NamesRoundTripAndUnknownNamesGiveNone) {
  for (Ease e : AllCurves()) EXPECT_EQ(EaseFromName(EaseName(e)), e);
  EXPECT_EQ(EaseFromName("OutElastic"), Ease::OutElastic);
  // Lookup is case-sensitive, and a failed one gives an empty optional, not a default curve.
  EXPECT_FALSE(EaseFromName("outquad").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace engine
