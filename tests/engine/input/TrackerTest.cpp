// Pointer and key events between frames become one state per frame, losing no click.
#include <gtest/gtest.h>

#include "engine/input/KeyTracker.h"
#include "engine/input/PointerTracker.h"

using engine::Key;
using engine::PointerTracker;
using engine::Vec2;

namespace {

// The state expected of one frame. Only x is compared, as the tests keep y at 0.
struct Frame {
  bool down, held, up;
  float x;
};

// Each entry takes one NextFrame() from the tracker, so the list's length is also the number of
// frames consumed, and a later call carries on from there.
void ExpectFrames(PointerTracker& t, std::initializer_list<Frame> frames) {
  int i = 0;
  for (const Frame& f : frames) {
    auto s = t.NextFrame();
    EXPECT_EQ(s.down, f.down) << "frame " << i;
    EXPECT_EQ(s.held, f.held) << "frame " << i;
    EXPECT_EQ(s.up, f.up) << "frame " << i;
    EXPECT_FLOAT_EQ(s.position.x, f.x) << "frame " << i;
    ++i;
  }
}

}  // namespace

TEST(PointerTrackerTest, ClickBetweenTwoFramesIsDownThenUp) {
  PointerTracker t;
  t.Press({1, 0});
  t.Release({2, 0});
  // The release at x = 2 waits for the second frame, and its position waits with it: the first
  // still reads 1.
  ExpectFrames(t, {{true, true, false, 1}, {false, false, true, 2}, {false, false, false, 2}});
}

TEST(PointerTrackerTest, MovesFollowTheirTransitionWithinAFrame) {
  PointerTracker t;
  t.Press({1, 0});
  t.Move({3, 0});
  // A move after the press joins the same frame, so the pointer goes down at 3, not at 1.
  ExpectFrames(t, {{true, true, false, 3}});
  t.Move({4, 0});
  t.Move({5, 0});
  ExpectFrames(t, {{false, true, false, 5}});
  t.Release({6, 0});
  t.Press({7, 0});  // a second click waits for its own frame
  // The up frame reads 6, as the position 7 belongs to the press still queued behind it.
  ExpectFrames(t, {{false, false, true, 6}, {true, true, false, 7}});
}

TEST(PointerTrackerTest, RepeatedPressAndStrayReleaseAreNotTransitions) {
  PointerTracker t;
  t.Release({1, 0});
  // A release with nothing pressed still moves the pointer to 1.
  ExpectFrames(t, {{false, false, false, 1}});
  t.Press({2, 0});
  // Already down, so this only moves the pointer to 3 and queues no second down frame.
  t.Press({3, 0});
  ExpectFrames(t, {{true, true, false, 3}, {false, true, false, 3}});
}

TEST(KeyTrackerTest, KeyIsDownOnlyOnItsFirstFrameAndHeldUntilReleased) {
  engine::KeyTracker t;
  std::set<Key> down, held;
  t.KeyDown(Key::Space);
  t.NextFrame(down, held);
  EXPECT_EQ(down, std::set<Key>{Key::Space});
  EXPECT_EQ(held, std::set<Key>{Key::Space});
  t.KeyDown(Key::Space);  // a repeat
  // The same sets are passed in each time, and `down` must come back empty although it held Space
  // before.
  t.NextFrame(down, held);
  EXPECT_TRUE(down.empty());
  EXPECT_EQ(held, std::set<Key>{Key::Space});
  t.KeyUp(Key::Space);
  t.NextFrame(down, held);
  EXPECT_TRUE(held.empty());
}

TEST(KeyTrackerTest, PressAndReleaseBetweenFramesStillReadsAsDown) {
  engine::KeyTracker t;
  std::set<Key> down, held;
  t.KeyDown(Key::P);
  t.KeyUp(Key::P);
  t.KeyDown(Key::R);
  t.NextFrame(down, held);
  EXPECT_EQ(down, (std::set<Key>{Key::P, Key::R}));
  // P is released already but counts as held for this one frame, so that down implies held; the
  // next frame drops it and keeps R.
  EXPECT_EQ(held, (std::set<Key>{Key::P, Key::R}));
  t.NextFrame(down, held);
  EXPECT_TRUE(down.empty());
  EXPECT_EQ(held, std::set<Key>{Key::R});
}
