// A timeline of pointer and key actions drives the engine's input state frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInputSource.h"

using engine::InputTime;
using engine::Key;
using engine::ScriptedInputSource;
using engine::Vec2;

namespace {

// The engine owns the source once SetInputSource has taken it, and the raw pointer stays behind so
// that a test can append actions to the timeline. RunTo then steps frames, and the expectations
// read the input state left by the latest one.
class ScriptedInputSourceTest : public ::testing::Test {
 protected:
  ScriptedInputSourceTest() : engine(engine::EngineConfig::Quiet()) {
    auto s = std::make_unique<ScriptedInputSource>(engine);
    // Taken before the move below, which leaves `s` null.
    source = s.get();
    engine.SetInputSource(std::move(s));
  }
  // Runs frames until the engine's frame count is `frame`.
  bool RunTo(int64_t frame) {
    // A frame count already reached runs nothing and returns true. A frame that ends the run stops
    // the loop early, so false means the target may not have been reached.
    bool running = true;
    while (running && engine.time().frameCount() < frame) running = engine.RunFrame(1.0f / 30);
    return running;
  }
  engine::Input& input() { return engine.input(); }

  engine::Engine engine;
  ScriptedInputSource* source;
};

}  // namespace

TEST_F(ScriptedInputSourceTest, PressDragAndReleaseByFrame) {
  source->Press(InputTime::Frame(10), {100, 200})
      .Drag(InputTime::Frame(10), InputTime::Frame(40), {400, 500})
      .Release(InputTime::Frame(41));
  RunTo(9);
  EXPECT_FALSE(input().GetPointer());
  RunTo(10);
  EXPECT_TRUE(input().GetPointerDown());
  EXPECT_TRUE(input().GetPointer());
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 100);
  RunTo(11);
  EXPECT_FALSE(input().GetPointerDown());
  EXPECT_TRUE(input().GetPointer());
  // Halfway through the drag from frame 10 to 40: x = 100 + 300 * 15 / 30 = 250, and y = 200 + 150
  // = 350.
  RunTo(25);
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 250);
  EXPECT_FLOAT_EQ(input().pointerPosition().y, 350);
  RunTo(40);
  EXPECT_TRUE(input().GetPointer());
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 400);
  // The release on frame 41 is still to come, so the timeline is not used up although the drag is.
  EXPECT_FALSE(source->finished());
  RunTo(41);
  EXPECT_TRUE(input().GetPointerUp());
  EXPECT_FALSE(input().GetPointer());
  EXPECT_FLOAT_EQ(input().pointerPosition().y, 500);
  EXPECT_TRUE(source->finished());
}

TEST_F(ScriptedInputSourceTest, TapByTimeIsDownOnTheFirstFrameFromThatTimeAndUpOnTheNext) {
  // Frame n begins at (n - 1) / 30 s, so 15 whole frames pass before the tap is due.
  source->Tap(InputTime::Seconds(0.5), {10, 20});
  // Frames of 1/30 s: frame 16 is the first to begin at 0.5 s.
  RunTo(15);
  EXPECT_FALSE(input().GetPointerDown());
  RunTo(16);
  EXPECT_TRUE(input().GetPointerDown());
  RunTo(17);
  EXPECT_TRUE(input().GetPointerUp());
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 10);
}

TEST_F(ScriptedInputSourceTest, KeyIsDownOnceAndHeldForItsFrames) {
  // Held for three frames, 3, 4 and 5, so frame 6 is the first without it.
  source->PressKey(InputTime::Frame(3), Key::P, 3);
  RunTo(3);
  EXPECT_TRUE(input().GetKeyDown(Key::P));
  EXPECT_TRUE(input().GetKey(Key::P));
  RunTo(5);
  EXPECT_FALSE(input().GetKeyDown(Key::P));
  EXPECT_TRUE(input().GetKey(Key::P));
  RunTo(6);
  EXPECT_FALSE(input().GetKey(Key::P));
  EXPECT_FALSE(input().GetKeyDown(Key::Space));
}

TEST_F(ScriptedInputSourceTest, QuitEndsTheRunOnItsFrame) {
  source->Quit(InputTime::Frame(4)).SetScreenSize({300, 600});
  // The screen size holds at once, before any frame has run, unlike the timed quit.
  EXPECT_EQ(input().screenSize(), (engine::Vec2i{300, 600}));
  EXPECT_TRUE(RunTo(3));
  EXPECT_FALSE(engine.RunFrame(1.0f / 30));
  // The quitting frame is itself counted, though RunFrame returned false for it.
  EXPECT_EQ(engine.time().frameCount(), 4);
}

TEST_F(ScriptedInputSourceTest, ActionsCanBeAddedRelativeToNow) {
  RunTo(7);
  EXPECT_EQ(source->nextFrame(), 8);
  // With 7 frames run the next is 8, the earliest frame that an action added now can still reach.
  source->Press(InputTime::Frame(source->nextFrame()), {5, 5});
  RunTo(8);
  EXPECT_TRUE(input().GetPointerDown());
}
