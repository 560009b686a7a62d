// Timing of tweens: end values, easing, delays, loops, time scale.
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

TEST_F(TweenTest, FloatLastUpdatePassesTheEndValueExactly) {
  struct Case {
    float from, to, duration, dt;
  } cases[] = {
      {0, 1, 1, 1 / 30.0f},         // the frame time divides the duration
      {0.1f, 0.7f, 1, 0.07f},       // it does not
      {-3, 12.345f, 0.95f, 1 / 30.0f},
      {5, -2, 0.5f, 0.3f},          // fewer frames than a second
      {0, 1, 0, 1 / 30.0f},         // no duration: one update, at the end value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " over " << c.duration << " at " << c.dt);
    std::vector<float> values;
    int completions = 0;
    Tween t = tween::Float(e, c.from, c.to, c.duration, [&](float v) { values.push_back(v); })
                  .OnComplete([&] { ++completions; });
    Run(c.duration + 0.5f, c.dt);
    ASSERT_FALSE(values.empty());
    // Compared without a tolerance: the last update has to pass the end value itself, not one
    // interpolated close to it.
    EXPECT_EQ(values.back(), c.to);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsPlaying());
    // One update for each frame begun within the duration: 1 s at 0.07 gives 14.29, so 15 updates.
    // The small subtraction keeps a quotient rounded to just above a whole number from counting a
    // frame too many, and max leaves one update for the zero duration.
    EXPECT_EQ(values.size(), static_cast<size_t>(std::max(1.0f, std::ceil(c.duration / c.dt - 1e-4f))));
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseReplacesIt) {
  float plain = -1, linear = -1;
  tween::Float(e, 0, 1, 1, [&](float v) { plain = v; });
  tween::Float(e, 0, 1, 1, [&](float v) { linear = v; }).SetEase(Ease::Linear);
  // A quarter of the way through, an out-quad ease has reached 1 - 0.75 * 0.75 = 0.4375.
  e.RunFrame(0.25f);
  EXPECT_NEAR(plain, 0.4375f, 1e-6f);
  EXPECT_NEAR(linear, 0.25f, 1e-6f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndStartValuesAreReadWhenItStarts) {
  Transform& t = NewTransform();
  tween::Move(t, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.4f, 0.1f);
  EXPECT_EQ(t.position(), Vec3(0, 0, 0));
  t.SetPosition({5, 0, 0});  // moved before the tween starts: the tween starts from here
  Run(0.6f, 0.1f);           // 0.5 s into the tween
  // Halfway from 5 to 10. A start value read when the tween was made would give 5 here, halfway
  // from 0.
  EXPECT_NEAR(t.position().x, 7.5f, 1e-4f);
  Run(0.6f, 0.1f);
  EXPECT_EQ(t.position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, ADelaySetBeforeTheFirstUpdateCountsAndOneSetWhilePlayingIsIgnored) {
  float early = -1, playing = -1;
  tween::Float(e, 0, 1, 1, [&](float v) { early = v; }).SetEase(Ease::Linear).SetDelay(0.5f);
  Tween late = tween::Float(e, 0, 1, 1, [&](float v) { playing = v; }).SetEase(Ease::Linear);
  Run(0.2f, 0.1f);
  EXPECT_EQ(early, -1) << "still waiting out its delay";
  EXPECT_NEAR(playing, 0.2f, 1e-5f);
  late.SetDelay(5);  // already playing: no effect
  // At 0.6 s the early tween has spent 0.5 s on its delay and stands at 0.1; the late one has
  // played all 0.6 s, which a delay that took effect would have prevented.
  Run(0.4f, 0.1f);
  EXPECT_NEAR(early, 0.1f, 1e-5f);
  EXPECT_NEAR(playing, 0.6f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int count;
    // Where the last play ends for a tween from 1 to 2: two yoyo plays come back to 1, and three
    // incremental plays go 1 to 2, 2 to 3, 3 to 4.
    float endValue;
  } cases[] = {
      {LoopType::Restart, 3, 2}, {LoopType::Yoyo, 2, 1}, {LoopType::Yoyo, 3, 2}, {LoopType::Incremental, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.count);
    float value = 0;
    bool done = false;
    tween::Float(e, 1, 2, 1, [&](float v) { value = v; }).SetLoops(c.count, c.type).OnComplete([&] { done = true; });
    // Stops half a play before the end. The next run is one frame longer than what is left, so
    // rounding in the summed frame times cannot push the completion past the check.
    Run(c.count - 0.5f, 0.1f);
    EXPECT_FALSE(done);
    Run(0.6f, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, c.endValue);
  }
}

TEST_F(TweenTest, YoyoRunsBackwardsOnEverySecondPlayAndEndlessLoopsKeepPlaying) {
  float value = 0;
  Tween t = tween::Float(e, 0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Run(1.25f, 0.25f);
  // 0.25 s into the second play, which runs from 1 back to 0.
  EXPECT_NEAR(value, 0.75f, 1e-5f);
  Run(100, 0.25f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, WithTimeScaleZeroADelayedCallStillFiresWhileAJumpStandsStill) {
  Transform& t = NewTransform();
  t.SetPosition({1, 2, 3});
  bool called = false;
  Tween jump = tween::Jump(t, {5, 0, 0}, 3, 2, 1.5f).SetEase(Ease::Flash);
  e.RunFrame(1 / 30.0f);
  Vec3 standing = t.position();
  // The jump follows scaled time and freezes; the delayed call counts unscaled time, so its 0.3 s
  // pass within the next run.
  e.time().SetTimeScale(0);
  tween::DelayedCall(e, 0.3f, [&] { called = true; });
  Run(1);
  EXPECT_TRUE(called);
  EXPECT_EQ(t.position(), standing);
  EXPECT_TRUE(jump.IsPlaying());
  e.time().SetTimeScale(1);
  Run(1.5f);
  EXPECT_EQ(t.position(), Vec3(5, 0, 0));
}

TEST_F(TweenTest, HoldingTheLevelStopsItsTweensAndDelayedCallsWhileMenuTweensRunOn) {
  Transform& t = NewTransform();
  bool called = false, delayedCalled = false, menuDone = false;
  float menu = -1, unscaled = -1;
  Tween move = tween::Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
  tween::DelayedCall(e, 0.3f, [&] { called = true; });
  tween::DelayedCall(e, 0.5f, [&] { delayedCalled = true; }).SetDelay(0.2f);
  // Unscaled time alone does not exempt a tween from the hold: this one stays in its default group
  // and stops, while the one put in the Menu group below runs on.
  Tween free = tween::Float(e, 0, 1, 2, [&](float v) { unscaled = v; }).SetUnscaledTime().SetEase(Ease::Linear);
  Run(0.2f, 0.1f);
  const Vec3 standing = t.position();
  const float unscaledAt = unscaled;
  tweens.HoldLevel(true);
  EXPECT_TRUE(tweens.levelHeld());
  tween::Float(e, 0, 1, 0.5f, [&](float v) { menu = v; })
      .SetUnscaledTime()
      .SetGroup(TweenGroup::Menu)
      .OnComplete([&] { menuDone = true; });
  bool madeWhileHeld = false;
  tween::DelayedCall(e, 0, [&] { madeWhileHeld = true; });
  Run(3, 0.1f);
  EXPECT_FALSE(called);
  EXPECT_FALSE(delayedCalled);
  EXPECT_FALSE(madeWhileHeld) << "a level tween made while held waits too";
  EXPECT_EQ(t.position(), standing);
  EXPECT_EQ(unscaled, unscaledAt);
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_TRUE(free.IsPlaying());
  EXPECT_EQ(menu, 1);
  EXPECT_TRUE(menuDone);
  tweens.HoldLevel(false);
  Run(0.15f, 0.1f);  // released: they carry on from where they stood
  // The run of 0.15 s rounds up to two frames of 0.1, so the level has now played 0.4 s: the move
  // is at 4, the 0.3 s call has fired, and the one due at 0.2 + 0.5 = 0.7 s has not.
  EXPECT_TRUE(called);
  EXPECT_TRUE(madeWhileHeld);
  EXPECT_FALSE(delayedCalled);
  EXPECT_NEAR(t.position().x, 4, 1e-4f);
  Run(2, 0.1f);
  EXPECT_TRUE(delayedCalled);
  EXPECT_EQ(t.position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, AHeldTweenWhoseTargetGoesIsDroppedSilently) {
  SceneObject& o = e.CreateObject("gone");
  bool called = false;
  tween::DelayedCall(e, 0.1f, [&] { called = true; }).SetLink(o);
  tweens.HoldLevel(true);
  e.Destroy(&o);
  // Longer than the 0.1 s delay, and it takes in the frame end at which the object is destroyed.
  Run(0.5f);
  tweens.HoldLevel(false);
  Run(0.5f);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ADelayedCallOfZeroSecondsFiresOnTheNextUpdate) {
  int calls = 0;
  tween::DelayedCall(e, 0, [&] { ++calls; });
  // Nothing fires inside DelayedCall itself, so a caller can still chain SetLink or SetDelay onto
  // the returned tween.
  EXPECT_EQ(calls, 0);
  e.RunFrame(1 / 30.0f);
  EXPECT_EQ(calls, 1);
  e.RunFrame(1 / 30.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
