// A sweep's or overlap test's ball or box reports the world box Bullet's own shape of the same
// sizes reports, bit for bit: a query the boxes answer without Bullet must see what Bullet sees.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/physics/internal/QueryShape.h"

namespace {

using engine::QueryShape;

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }

TEST(QueryShape, ReportsTheBoxOfBulletsShape) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.001f, 3), place(-50, 50);
  // Sizes from well under the default margin (which the box shape cuts) to large, flat and thin.
  const btVector3 fixed[] = {{0.001f, 0.001f, 0.001f}, {0.2f, 0.05f, 0.4f}, {0.4f, 0.4f, 0.4f}, {0.39f, 2, 5},
                             {3, 0.0399f, 3},          {0.5f, 0.25f, 0.3f}, {1e-6f, 1, 1},      {40, 40, 0.3f}};
  int wrong = 0;
  for (int i = 0; i < 4000; ++i) {
    const btVector3 half = i < 8 ? fixed[i] : btVector3(size(random), size(random), size(random));
    btQuaternion turn(unit(random), unit(random), unit(random), unit(random));
    turn = i % 5 == 0 ? btQuaternion::getIdentity() : turn.normalized();
    const btTransform at(turn, btVector3(place(random), place(random), place(random)));
    btVector3 lo, hi, bulletLo, bulletHi;

    QueryShape::Box(half).Bounds(at, lo, hi);
    btBoxShape box(half);
    box.getAabb(at, bulletLo, bulletHi);
    wrong += !SameBits(lo, bulletLo) || !SameBits(hi, bulletHi);

    const btScalar radius = half.x();
    QueryShape::Ball(radius).Bounds(at, lo, hi);
    btSphereShape ball(radius);
    ball.getAabb(at, bulletLo, bulletHi);
    wrong += !SameBits(lo, bulletLo) || !SameBits(hi, bulletHi);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
