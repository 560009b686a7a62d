// Killing, completing and destroying: which callbacks run, and that none runs too late.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueWhereItStands) {
  float value = 0;
  bool completed = false;
  Tween t = tween::Float(e, 0, 10, 1, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
  Run(0.5f);
  float standing = value;
  t.Kill();
  Run(1);
  EXPECT_EQ(value, standing);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
  Transform& target = NewTransform();
  int completions = 0;
  Tween t = tween::Scale(target, 2, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Run(0.5f);
  t.Kill(true);
  EXPECT_EQ(target.localScale(), Vec3(2, 2, 2));  // the third play ends at the target
  EXPECT_EQ(completions, 1);
  t.Kill(true);
  Run(2);
  EXPECT_EQ(completions, 1);

  // A tween still in its delay completes too, from the value it would have started at.
  float value = 0;
  tween::Float(e, 0, 5, 1, [&](float v) { value = v; }).SetDelay(3).Kill(true);
  EXPECT_EQ(value, 5);
}

TEST_F(TweenTest, ARemovedCompletionCallbackNeverRuns) {
  bool first = false, second = false;
  Tween a = tween::Float(e, 0, 1, 1, nullptr).OnComplete([&] { first = true; });
  tween::Float(e, 0, 1, 1, nullptr).OnComplete([&] { second = true; });
  a.RemoveOnComplete();
  Run(0.5f);
  a.Kill(true);
  Run(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST_F(TweenTest, HandlesOfFinishedKilledOrForeignTweensDoNothing) {
  float value = 0;
  Tween done = tween::Float(e, 0, 1, 0.1f, [&](float v) { value = v; });
  Run(0.2f);
  // Its slot now serves a new tween, which the old handle must not reach.
  Tween fresh = tween::Float(e, 0, 1, 1, nullptr);
  done.SetDelay(5).SetEase(Ease::InBack).SetLoops(-1).Kill(true);
  EXPECT_FALSE(done.IsPlaying());
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_EQ(value, 1);
  Tween none;
  none.Kill(true);
  EXPECT_FALSE(none.IsPlaying());

  Tween foreign;
  {
    Engine other(engine::EngineConfig::Quiet());
    foreign = TweenManager::Of(other).Float(0, 1, 1, nullptr);
    EXPECT_TRUE(foreign.IsPlaying());
    // A handle reaches the tweens of the manager that made it, whichever engine is newest.
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(Tween().IsPlaying());
  }
  EXPECT_FALSE(foreign.IsPlaying());
  foreign.Kill(true);
  EXPECT_TRUE(fresh.IsPlaying());
}

// Records every callback it receives, and whether it was alive then.
struct Counter : Component {
  int updates = 0, completions = 0;
};

TEST_F(TweenTest, DestroyingTheTargetDuringATweenStopsEveryCallback) {
  SceneObject& object = e.CreateObject("roe");
  Counter* counter = object.AddComponent<Counter>();
  Transform* t = &object.transform();
  auto probe = std::make_shared<int>(0);
  tween::Jump(*t, {3, 0, 0}, 1, 2, 1).OnUpdate([counter] { ++counter->updates; }).OnComplete([counter] {
    ++counter->completions;
  });
  tween::Float(e, 0, 1, 1, [counter](float) { ++counter->updates; }).SetLink(*counter);
  tween::DelayedCall(e, 0.5f, [counter, probe] { ++counter->completions; }).SetLink(object);
  Run(0.2f);
  EXPECT_GT(counter->updates, 0);
  e.Destroy(&object);
  e.RunFrame(1 / 30.0f);  // destruction happens at the end of this frame
  Run(2);                 // any callback now would touch freed memory
  EXPECT_EQ(probe.use_count(), 1) << "the dead tween's callbacks are released";
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ACompletedTweenReleasesItsCallbacks) {
  auto probe = std::make_shared<int>(0);
  tween::Float(e, 0, 1, 0.1f, [probe](float) {}).OnComplete([probe] {}).OnUpdate([probe] {});
  tween::DelayedCall(e, 0.1f, [probe] {});
  // A capture too large to be stored inline is boxed on the heap, and released the same way.
  tween::Float(e, 0, 1, 0.1f, [probe, big = std::array<int, 16>{}](float) { (void)big; });
  EXPECT_EQ(probe.use_count(), 6);
  Run(0.2f);
  EXPECT_EQ(probe.use_count(), 1);
  Tween killed = tween::Float(e, 0, 1, 1, [probe](float) {});
  killed.Kill();
  EXPECT_EQ(probe.use_count(), 1);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
  // The restart pattern: a completion callback starts the next tween, which begins on the
  // next update. Inside its completion callback a tween is no longer playing.
  int starts = 0;
  Tween current;
  std::function<void()> start = [&] {
    ++starts;
    current = tween::Float(e, 0, 1, 0.1f, nullptr).OnComplete([&] {
      EXPECT_FALSE(current.IsPlaying());
      start();
    });
  };
  start();
  Run(1.05f, 0.05f);
  EXPECT_GE(starts, 6);
  EXPECT_TRUE(current.IsPlaying());

  // A tween that kills another, and one that completes itself from its own update.
  float victim = 0, self = 0;
  int selfCompletions = 0;
  Tween b = tween::Float(e, 0, 1, 1, [&](float v) { victim = v; });
  Tween a;
  a = tween::Float(e, 0, 8, 1, [&](float v) {
        self = v;
        if (v > 0.3f) {
          b.Kill();
          a.Kill(true);
        }
      })
          .OnComplete([&] { ++selfCompletions; });
  Run(1, 0.1f);
  EXPECT_EQ(self, 8);
  EXPECT_EQ(selfCompletions, 1);
  EXPECT_LT(victim, 0.5f);
  EXPECT_FALSE(b.IsPlaying());
}

TEST_F(TweenTest, AValueCallbackThatKillsItsOwnTweenKeepsItsCapturesUntilItReturns) {
  // The capture has a destructor: killing must not release it while the callback runs
  // (the sanitizer run catches a use after release).
  for (bool complete : {false, true}) {
    auto counter = std::make_shared<int>(0);
    int completions = 0;
    float last = 0;
    Tween self;
    self = tween::Float(e, 0, 4, 1, [&, counter](float v) {
             last = v;
             if (v > 1) self.Kill(complete);
             ++*counter;  // after the kill, still inside the callback
           })
               .OnComplete([&] { ++completions; });
    Run(1.5f);
    EXPECT_FALSE(self.IsPlaying());
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(last, complete ? 4.0f : last);
    EXPECT_EQ(counter.use_count(), 1);  // the tween let go of its callback
  }
}

TEST_F(TweenTest, HandlesKeepTheirTweensWhileManyEndAndStartInTheSameUpdate) {
  // Tweens of several lengths end together on many frames. Most start a successor from
  // their completion callback, some also a short extra one (more new tweens than ended
  // ones), some none. A new tween never runs in the update that made it, and afterwards
  // every handle still reaches its own tween: each writes its own number as its end value.
  constexpr int kChains = 24;
  struct Made {
    Tween tween;
    int id;
  };
  std::vector<float> values;
  std::vector<int> madeIn;
  std::vector<Made> made;
  int frame = -1;  // the number of the update running; before the first, -1
  auto make = [&](float duration) {
    const int id = static_cast<int>(values.size());
    values.push_back(0);
    madeIn.push_back(frame);
    Tween t = tween::Float(e, 0, static_cast<float>(id + 1), duration, [&, id](float v) {
      EXPECT_GT(frame, madeIn[id]) << "tween " << id << " ran in the update that made it";
      values[id] = v;
    });
    made.push_back({t, id});
    return t;
  };
  std::function<void(int)> chain = [&](int i) {
    make(0.1f * static_cast<float>(1 + i % 3)).OnComplete([&, i] {
      if (i % 4 == 3) return;
      chain(i);
      if (i % 4 == 0) make(0.05f * static_cast<float>(1 + frame % 5));
    });
  };
  for (int i = 0; i < kChains; ++i) chain(i);
  for (frame = 0; frame < 40; ++frame) e.RunFrame(1 / 30.0f);

  std::vector<float> expected(values.size(), -1);
  std::fill(values.begin(), values.end(), -1);
  size_t playing = 0;
  for (const Made& m : made) playing += m.tween.IsPlaying();
  EXPECT_EQ(tweens.ActiveCount(), playing);
  EXPECT_GT(playing, static_cast<size_t>(kChains - kChains / 4)) << "some extra tweens run too";
  for (Made& m : made) {
    if (!m.tween.IsPlaying()) continue;
    m.tween.RemoveOnComplete().Kill(true);
    expected[static_cast<size_t>(m.id)] = static_cast<float>(m.id + 1);
    ASSERT_EQ(values, expected) << "killing tween " << m.id;
  }
}

}  // namespace
}  // namespace engine
