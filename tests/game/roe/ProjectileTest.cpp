// Launch velocity and trajectory samples of the ballistic launcher.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/roe/ProjectileExtension.h"

namespace {

using engine::Vec3;
using QuendoLibrary::Projectile;

class ProjectileTest : public testing_support::EngineTest {
 protected:
  ProjectileTest() {
    // The scene is an empty one, loaded before the body is created so that the ball has a scene to
    // live in.
    engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Main");
    body = engine->CreateObject("Ball").AddComponent<engine::Rigidbody>();
  }
  engine::Rigidbody* body = nullptr;
};

// The launch speed is the offset over the time, plus half of |g| times the time on the vertical
// axis: 4 / 1 = 4 across and 0 / 1 + 10 / 2 = 5 up. Halfway, at 0.5 s, the ball is at x = 2 and y
// = 2.5 - 1.25 = 1.25.
TEST_F(ProjectileTest, LandsOnTheTargetWhateverTheSignOfGravity) {
  for (float g : {-10.0f, 10.0f}) {
    body->transform().SetPosition({0, 0, 0});
    Projectile p(body);
    std::vector<Vec3> points;
    p.SetGravity(g).SetTime(1).SetTarget({4, 0, 0}).Launch().GetTrajectory(2, points);
    EXPECT_EQ(p.velocity(), Vec3(4, 5, 0)) << g;
    EXPECT_EQ(body->velocity(), Vec3(4, 5, 0)) << g;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], Vec3(0, 0, 0));
    EXPECT_EQ(points[1], Vec3(2, 1.25f, 0));
    EXPECT_EQ(points[2], Vec3(4, 0, 0));
  }
}

TEST_F(ProjectileTest, ATargetStraightAboveSetsOnlyTheVerticalSpeed) {
  body->transform().SetPosition({1, 2, 3});
  Projectile p(body);
  p.SetGravity(-10).SetTime(2).SetTarget({1, 6, 3}).Launch();
  EXPECT_EQ(p.velocity(), Vec3(0, 12, 0));  // 4 / 2 + 2 * 5
}

// Sample i is taken at i / 4 s, not at a share of the duration. For a duration of 2 the speed is
// (4, 10, 0), so one second in the ball would still be at (4, 5, 0).
TEST_F(ProjectileTest, SamplesCoverTheFirstSecondWhateverTheDuration) {
  for (float duration : {1.0f, 2.0f}) {
    body->transform().SetPosition({0, 0, 0});
    Projectile p(body);
    std::vector<Vec3> points;
    p.SetGravity(-10).SetTime(duration).SetTarget({8, 0, 0}).Launch().GetTrajectory(4, points);
    const Vec3 v = p.velocity();
    ASSERT_EQ(points.size(), 5u);
    for (int i = 0; i < 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      EXPECT_EQ(points[static_cast<size_t>(i)], Vec3(v.x * t, v.y * t - 5 * t * t, 0)) << duration << " " << i;
    }
    // The last point is the target itself rather than a sample of the curve, which is why the loop
    // above stops at 3.
    EXPECT_EQ(points[4], Vec3(8, 0, 0));
  }
}

// The list starts with a stale point to show that the call replaces its contents. Zero segments
// leave just the target, and a negative count leaves nothing.
TEST_F(ProjectileTest, EdgeSegmentCountsAndRelaunching) {
  std::vector<Vec3> points{{9, 9, 9}};
  auto projectile = QuendoLibrary::ProjectileExtension::ProjectileMotion(body);
  projectile->SetTarget({1, 0, 0}).GetTrajectory(0, points);
  EXPECT_EQ(points, (std::vector<Vec3>{{1, 0, 0}}));
  projectile->GetTrajectory(-3, points);
  EXPECT_TRUE(points.empty());

  auto& p = static_cast<Projectile&>(*projectile);
  p.Launch();
  EXPECT_EQ(p.rigidbody(), nullptr);  // launching drops the body
  // The velocity is cleared first, so that a launch that still reached the body would show.
  body->SetVelocity({0, 0, 0});
  p.SetTarget({5, 0, 0}).Launch();  // without a body nothing happens
  EXPECT_EQ(body->velocity(), Vec3(0, 0, 0));
  p.SetRigidbody(body).Launch();
  EXPECT_EQ(p.rigidbody(), body);  // disposal ran once: the new body stays
  EXPECT_GT(body->velocity().x, 0.0f);
}

}  // namespace
