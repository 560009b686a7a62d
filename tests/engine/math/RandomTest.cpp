// The generator's draws are the engine's own code, so a seed gives the same numbers with
// every standard library; these pin them.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

TEST(RandomTest, IntDrawsMatchGccsStandardDistributionAndStayInRange) {
  // The same draws as libstdc++'s uniform_int_distribution over mt19937, written out here
  // so that a libc++ build gets them too.
  struct Case {
    int min, max;
  };
  const std::vector<Case> cases = {{0, 2}, {0, 3}, {-5, 5}, {7, 1000}, {INT_MIN, INT_MAX}, {-1, 0}};
  const std::vector<int> expected0to2 = {1, 0, 1, 1, 0, 1, 1, 0, 1, 0};
  Random random(5489u);
  for (int v : expected0to2) EXPECT_EQ(random.Range(0, 2), v);
  for (const Case& c : cases) {
    Random r(12345u);
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
    }
  }
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(9, 2), 9);
#if defined(__GLIBCXX__)
  Random ours(42u);
  std::mt19937 theirs(42u);
  for (int i = 0; i < 100000; ++i) {
    const int lo = i % 7 - 3, hi = lo + 1 + (i * 7919) % 100000;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    ASSERT_EQ(ours.Range(lo, hi), d(theirs)) << "draw " << i;
  }
#endif
}

TEST(RandomTest, EveryIntIsEquallyLikely) {
  Random random(99u);
  std::vector<int> counts(3, 0);
  for (int i = 0; i < 30000; ++i) ++counts[random.Range(0, 3)];
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

TEST(RandomTest, FloatDrawsCoverTheClosedRangeEitherWayRound) {
  Random random(7u);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(3.0f, -1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, (v + 1.0f) / 4.0f), hi = std::max(hi, (v + 1.0f) / 4.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

}  // namespace
}  // namespace engine
