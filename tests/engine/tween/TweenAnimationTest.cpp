/*
 * Drives the tween component through real engine frames and reads the result from the transform or
 * fadable it animates. Each test builds an object whose fields are set while construction is held,
 * then plays it forwards or backwards and runs time on. Creation alone already puts the start
 * state on the target, while movement waits for a play call.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/tween/Fadable.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class TweenAnimationTest : public TweenTest {
 protected:
  // Lasts 1 second and is linear by default, so the elapsed time is also the fraction of the way
  // covered.
  TweenAnimation& Make(TweenAnimationKind kind, Vec3 from, Vec3 to, const char* ease = "Linear") {
    SceneObject& o = e.CreateObject("Main");
    e.HoldConstruction();  // fields are set before the created hook, as content loading does
    auto* a = o.AddComponent<TweenAnimation>();
    a->kind = kind;
    a->from = from;
    a->to = to;
    a->duration = 1;
    a->ease = ease;
    e.ReleaseConstruction();
    return *a;
  }
};

TEST_F(TweenAnimationTest, DoesNotPlayByItselfAndPlaysForwardsAndBackwardsAgainAndAgain) {
  TweenAnimation& a = Make(TweenAnimationKind::Scale, {0, 0, 0}, {1, 1, 1});
  Transform& t = a.transform();
  EXPECT_EQ(t.localScale(), Vec3(0, 0, 0));  // the start state, taken on creation
  Run(2);
  EXPECT_EQ(t.localScale(), Vec3(0, 0, 0));
  // Repeated rounds show that finishing does not use the tween up: it can be played again from
  // either end.
  for (int round = 0; round < 3; ++round) {
    a.PlayForward();
    Run(1);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(a.IsPlaying());
    a.PlayForward();  // already at its end: stays there
    Run(0.5f);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
    a.PlayBackward();
    Run(1);
    EXPECT_EQ(t.localScale(), Vec3(0, 0, 0));
  }
}

TEST_F(TweenAnimationTest, OnUnscaledTimeItIsAMenuTweenAndPlaysWhileTheLevelIsHeld) {
  TweenAnimation& menu = Make(TweenAnimationKind::Scale, {0, 0, 0}, {1, 1, 1});
  // Set after construction has been released, so the flag must still count when play is called
  // later.
  menu.unscaledTime = true;
  TweenAnimation& level = Make(TweenAnimationKind::Scale, {0, 0, 0}, {1, 1, 1});
  tweens.HoldLevel(true);
  // The level is held and the time scale is 0 as well; the menu tween has to run on through both.
  e.time().SetTimeScale(0);
  menu.PlayForward();
  level.PlayForward();
  Run(1.5f);
  EXPECT_EQ(menu.transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(level.transform().localScale(), Vec3(0, 0, 0));
}

// Linear from 0 to 10 in 1 second: 0.6 s out reaches 6, 0.3 s back gives 3, and another 0.3 s ends
// at 0.
TEST_F(TweenAnimationTest, ReversingPartWayTurnsBackFromWhereItStands) {
  TweenAnimation& a = Make(TweenAnimationKind::LocalMove, {0, 0, 0}, {10, 0, 0});
  a.PlayForward();
  Run(0.6f, 0.1f);
  EXPECT_NEAR(a.transform().localPosition().x, 6, 1e-3f);
  a.PlayBackward();
  Run(0.3f, 0.1f);
  EXPECT_NEAR(a.transform().localPosition().x, 3, 1e-3f);
  Run(0.3f, 0.1f);  // the way back took as long as the way out
  EXPECT_EQ(a.transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(a.IsPlaying());
}

struct Panel : Component, Fadable {
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  // Starts at neither end of the fade, so the 0 seen after creation must have been written by the
  // tween component.
  float alpha = 0.5f;
};

TEST_F(TweenAnimationTest, FadesAFadableOnItsObjectAndUnknownEaseNamesWarn) {
  auto logs = std::make_shared<CaptureSink>();
  e.log().AddSink(logs);
  SceneObject& o = e.CreateObject("Fail");
  e.HoldConstruction();
  Panel* panel = o.AddComponent<Panel>();
  auto* a = o.AddComponent<TweenAnimation>();
  a->kind = TweenAnimationKind::Fade;
  // A fade takes its alpha from x alone.
  a->from = {0, 0, 0};
  a->to = {1, 0, 0};
  a->ease = "Sideways";
  e.ReleaseConstruction();
  // The warning comes on creation, before any play, and the fade still runs to its end despite the
  // unknown name.
  EXPECT_EQ(logs->Count(LogLevel::Warning, "Sideways"), 1);
  EXPECT_EQ(panel->alpha, 0);
  a->PlayForward();
  Run(a->duration);
  EXPECT_EQ(panel->alpha, 1);
}

// A tween left active would go on working for a transform that is gone, so it has to leave the
// active ones along with its object.
TEST_F(TweenAnimationTest, DestroyingItsObjectMidPlayStopsTheTween) {
  TweenAnimation& a = Make(TweenAnimationKind::Move, {0, 0, 0}, {5, 5, 5});
  a.PlayForward();
  Run(0.3f);
  e.Destroy(&a.gameObject());
  Run(1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
