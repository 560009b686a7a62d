// Slerp is written out in the engine (its trigonometry must give the same bits in the
// browser build); these check it still turns the way a slerp does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace engine {
namespace {

float YawOf(Quat q) { return q.EulerAngles().y; }

TEST(QuatSlerpTest, TurnsAlongTheShortestArc) {
  struct Case {
    float fromYaw, toYaw, t, yaw;
  } cases[] = {
      {0, 90, 0, 0},      {0, 90, 1, 90},    {0, 90, 0.5f, 45},  {0, 90, 0.25f, 22.5f},
      {350, 10, 0.5f, 0}, {10, 350, 0.5f, 0}, {0, 90, -1, 0},    {0, 90, 2, 90},  // t is clamped
      {30, 30, 0.5f, 30},  // the same rotation: no division by sin(0)
  };
  for (const Case& c : cases) {
    const Quat q = Quat::Slerp(Quat::Euler(0, c.fromYaw, 0), Quat::Euler(0, c.toYaw, 0), c.t);
    EXPECT_NEAR(std::fabs(mathf::DeltaAngle(YawOf(q), c.yaw)), 0.0f, 1e-3f)
        << c.fromYaw << " to " << c.toYaw << " at " << c.t;
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
  }
}

TEST(QuatSlerpTest, AQuaternionAndItsNegationAreTheSameTarget) {
  const Quat a = Quat::Euler(0, 20, 0), b = Quat::Euler(0, 80, 0);
  const Quat negated{-b.x, -b.y, -b.z, -b.w};
  const Quat p = Quat::Slerp(a, b, 0.5f), q = Quat::Slerp(a, negated, 0.5f);
  EXPECT_NEAR(Quat::Angle(p, q), 0.0f, 1e-3f);
  EXPECT_NEAR(YawOf(q), 50.0f, 1e-3f);
}

TEST(MathfTest, HypotIsTheLengthWithoutOverflowInTheSquares) {
  EXPECT_EQ(mathf::Hypot(3, 4), 5.0f);
  EXPECT_EQ(mathf::Hypot(-3, 4), 5.0f);
  EXPECT_EQ(mathf::Hypot(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(mathf::Hypot(3e20f, 4e20f), 5e20f);  // the squares overflow a float
}

}  // namespace
}  // namespace engine
