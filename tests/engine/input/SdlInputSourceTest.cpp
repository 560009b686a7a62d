// SDL's events become the engine's input: mouse and first finger drive the pointer with y
// flipped upwards, scancodes become keys, and a quit event ends the run. Runs on SDL's
// event queue alone, without a window (points are then screen pixels).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/SdlInputSource.h"

using engine::Key;

namespace {

// Tests push raw events onto SDL's queue, and Frame() has the engine read them through its SDL
// source. What is pushed between two Frame() calls is therefore what the second one sees, and the
// order of pushes matters.
class SdlInputSourceTest : public ::testing::Test {
 protected:
  SdlInputSourceTest() : engine(engine::EngineConfig::Quiet()) {
    // With no window to ask, the height must be given here: the upward flip of y is measured from
    // 960.
    engine.input().SetScreenSize({540, 960});
    auto s = std::make_unique<engine::SdlInputSource>(engine);
    engine.SetInputSource(std::move(s));
    // SDL's queue is shared by the whole process, so events left by an earlier test would
    // otherwise show up in this one's first frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // SDL_Event is a union, so the position has to go into the member that matches the type: motion
  // for moves, button for presses and releases.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&e);
  }
  // Unlike Mouse, x and y run from 0 to 1 across the window, with y downwards as SDL reports it.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // Only the scancode is filled in and the keycode stays zero, so a key is recognised by its
  // scancode alone.
  void KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  bool Frame() { return engine.RunFrame(1.0f / 30); }
  engine::Input& input() { return engine.input(); }

  engine::Engine engine;
};

}  // namespace

TEST_F(SdlInputSourceTest, MouseClickIsDownThenUpWithYUpwards) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 0);
  // Queued before the first frame, yet it must not cancel the press: the release shows one frame
  // later, with its own position.
  Mouse(SDL_MOUSEBUTTONUP, 20, 0);
  Frame();
  EXPECT_TRUE(input().GetPointerDown());
  // A window point maps to the centre of its pixel: 10 + 0.5 across, and 960 - 0 - 0.5 = 959.5 up.
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 10.5f);
  EXPECT_FLOAT_EQ(input().pointerPosition().y, 959.5f);
  Frame();
  EXPECT_TRUE(input().GetPointerUp());
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 20.5f);
}

// A scripted tap (the autoplay in a window) is not undone by the device's idle pointer: the
// override holds for the frame it was set for, and the device's state comes back after.
TEST_F(SdlInputSourceTest, AnOverriddenPointerWinsForTheComingFrameOnly) {
  input().OverridePointer({true, true, false, {100, 200}});
  Frame();
  EXPECT_TRUE(input().GetPointerDown());
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 100.0f);
  Frame();
  // Nobody released the overridden pointer; it reads as up because no mouse button or finger is
  // down.
  EXPECT_FALSE(input().GetPointer());
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 0);
  Frame();
  EXPECT_TRUE(input().GetPointerDown()) << "the mouse drives the pointer again";
}

TEST_F(SdlInputSourceTest, MouseEventsSynthesisedFromTouchAreIgnored) {
  // SDL gives this id to the mouse events it makes out of touches. Finger events already drive the
  // pointer, so taking these too would count one touch twice.
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_FALSE(input().GetPointer());
}

TEST_F(SdlInputSourceTest, FirstFingerDrivesThePointerAndLaterFingersAreIgnored) {
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  Frame();
  EXPECT_TRUE(input().GetPointerDown());
  // Normalised touches get no half-pixel shift: 0.5 * 540 = 270, and (1 - 0.25) * 960 = 720.
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 270);
  EXPECT_FLOAT_EQ(input().pointerPosition().y, 720);
  // Finger 8 moves and lifts while 7 is still down. Neither may move or release the pointer, which
  // ends at finger 7's bottom-left corner, (0, 0).
  Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 7, 0.0f, 1.0f);
  Frame();
  EXPECT_TRUE(input().GetPointer());
  EXPECT_FLOAT_EQ(input().pointerPosition().x, 0);
  EXPECT_FLOAT_EQ(input().pointerPosition().y, 0);
  Finger(SDL_FINGERUP, 7, 0.0f, 1.0f);
  Frame();
  EXPECT_TRUE(input().GetPointerUp());
}

TEST_F(SdlInputSourceTest, ScancodesBecomeKeys) {
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z);  // not an engine key
  Frame();
  EXPECT_TRUE(input().GetKeyDown(Key::Space));
  EXPECT_TRUE(input().GetKeyDown(Key::F12));
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE);
  Frame();
  EXPECT_FALSE(input().GetKey(Key::Space));
  // No key-up came for F12, so it stays held while Space is let go.
  EXPECT_TRUE(input().GetKey(Key::F12));
  EXPECT_FALSE(input().GetKeyDown(Key::F12));
}

TEST_F(SdlInputSourceTest, QuitEventEndsTheRun) {
  EXPECT_TRUE(Frame());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(Frame());
}

// Keeps the calls in order, so a repeated pause or resume shows up as an extra entry.
class PauseRecorder : public engine::Component {
 public:
  std::vector<bool> calls;
  void OnAppPaused(bool paused) override { calls.push_back(paused); }
};

TEST_F(SdlInputSourceTest, GoingToTheBackgroundPausesAndComingBackResumesOnce) {
  auto* recorder = engine.CreateObject("recorder").AddComponent<PauseRecorder>();
  auto push = [](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    // Read only for SDL_WINDOWEVENT; application events such as SDL_APP_WILLENTERBACKGROUND carry
    // their meaning in the type and leave this zero.
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);  // never paused: nothing to resume
  Frame();
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  push(SDL_APP_WILLENTERBACKGROUND);  // already paused
  Frame();
  // One restore undoes both background signals; they are not counted against each other.
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  Frame();
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}
