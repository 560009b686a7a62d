// The kinds of tween: transform tweens, jump, punch, property and fade.
#include "engine/core/Component.h"
#include "engine/tween/Fadable.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

// Starting at y 1 with a jump height of 2, the top is 3. The 1.5 s hold three hops of 0.5 s, so 60
// frames a second give 30 frames a hop and one lands on the peak.
TEST_F(TweenTest, JumpEndsExactlyAtTheTargetAndHopsToItsHeight) {
  for (bool snapping : {false, true}) {
    SCOPED_TRACE(snapping);
    Transform& t = NewTransform();
    t.SetPosition({0.3f, 1, 0});
    const Vec3 target{4.2f, 1, -2.6f};
    float highest = 0;
    bool whole = true;
    // OnUpdate runs after the tween has written the position, so the lambda samples what each
    // update left behind. With snapping, x must be whole on these updates although it starts from
    // 0.3.
    tween::Jump(t, target, 2, 3, 1.5f, snapping).SetEase(Ease::Linear).OnUpdate([&] {
      Vec3 p = t.position();
      highest = std::max(highest, p.y);
      whole = whole && p.x == std::round(p.x) && p.y == std::round(p.y) && p.z == std::round(p.z);
    });
    Run(1.5f, 1 / 60.0f);
    // Snapping rounds the target as well: 4.2 becomes 4 and -2.6 becomes -3.
    Vec3 end = snapping ? Vec3{4, 1, -3} : target;
    EXPECT_EQ(t.position().x, end.x);
    EXPECT_EQ(t.position().y, end.y);
    EXPECT_EQ(t.position().z, end.z);
    EXPECT_NEAR(highest, 3, snapping ? 0 : 0.01f);
    EXPECT_EQ(whole, snapping);
  }
}

TEST_F(TweenTest, PunchScaleWithoutElasticityNeverGoesBelowTheStartAndEndsThere) {
  Transform& t = NewTransform();
  float lowest = 10, highest = 0;
  int rises = 0;
  float previous = 1;
  bool rising = false;
  tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 1, 10, 0).OnUpdate([&] {
    Vec3 s = t.localScale();
    lowest = std::min({lowest, s.x, s.y, s.z});
    highest = std::max(highest, s.x);
    // Counts a rise only where the scale turns from falling or resting to growing, so a long climb
    // over many frames counts once.
    if (s.x > previous && !rising) ++rises;
    rising = s.x > previous;
    previous = s.x;
  });
  Run(1, 1 / 120.0f);
  EXPECT_GE(lowest, 1.0f);
  EXPECT_GT(highest, 1.1f);
  // The ceiling is the start plus the full punch, 1 + 0.2.
  EXPECT_LE(highest, 1.2f);
  EXPECT_GE(rises, 5);  // it falls back several times
  EXPECT_EQ(t.localScale().x, 1.0f);
  EXPECT_EQ(t.localScale().y, 1.0f);
  EXPECT_EQ(t.localScale().z, 1.0f);
}

TEST_F(TweenTest, PunchScaleWithElasticitySwingsPastTheStart) {
  Transform& t = NewTransform();
  float lowest = 10;
  tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 1, 4, 1).OnUpdate([&] { lowest = std::min(lowest, t.localScale().x); });
  Run(1, 1 / 120.0f);
  EXPECT_LT(lowest, 0.95f);
  EXPECT_EQ(t.localScale().x, 1.0f);
}

TEST_F(TweenTest, ScaleFromSetsTheStartAtOnce) {
  Transform& t = NewTransform();
  t.SetLocalScale({3, 3, 3});
  // OutElastic overshoots on its way, so the exact comparison after the run also shows that the
  // last update writes the end value itself.
  tween::Scale(t, 1, 1).From(Vec3{0.5f, 0.5f, 0.5f}).SetEase(Ease::OutElastic);
  EXPECT_EQ(t.localScale(), Vec3(0.5f, 0.5f, 0.5f));
  Run(1);
  EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveInTheParents) {
  Transform& parent = NewTransform("parent");
  parent.SetPosition({10, 0, 0});
  Transform& a = e.CreateObject("a", nullptr, &parent).transform();
  Transform& b = e.CreateObject("b", nullptr, &parent).transform();
  // Both tweens get the same numbers under a parent at x 10. Move puts a at world x 1, while
  // LocalMove puts b at local x 1, which is world x 11.
  tween::Move(a, {1, 2, 3}, 0.5f);
  tween::LocalMove(b, {1, 2, 3}, 0.5f);
  Run(0.5f);
  EXPECT_EQ(a.position(), Vec3(1, 2, 3));
  EXPECT_EQ(b.localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(b.position(), Vec3(11, 2, 3));
}

struct Picture : Component, Fadable {
  float GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  Rgba color{0.2f, 0.4f, 0.6f, 0.5f};
};

TEST_F(TweenTest, PropertyAndFadeTweensWriteThroughTheirCallables) {
  Picture* picture = e.CreateObject("picture").AddComponent<Picture>();
  tween::Fade(*picture, 0, 1).From(1.0f).SetEase(Ease::InBounce);
  EXPECT_EQ(picture->color.a, 1.0f);  // the start value is set at once
  Run(1);
  EXPECT_EQ(picture->color, Rgba(0.2f, 0.4f, 0.6f, 0));

  Rgba tint = Rgba::Black();
  // The getter supplies the start value and the setter receives each step. Halfway, green has gone
  // from 0 to 0.25 and alpha from 1 to 0.5.
  tween::Property(*picture, [&] { return tint; }, [&](Rgba c) { tint = c; }, Rgba(1, 0.5f, 0, 0), 1)
      .SetEase(Ease::Linear);
  Run(0.5f, 0.25f);
  EXPECT_NEAR(tint.g, 0.25f, 1e-5f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
  Run(0.5f, 0.25f);
  EXPECT_EQ(tint, Rgba(1, 0.5f, 0, 0));
}

}  // namespace
}  // namespace engine
