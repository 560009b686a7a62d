#pragma once
// This frame's input as the game reads it: the primary pointer (mouse button 0 or the
// first touch) went down, is held, went up, and its position in screen pixels (x to the
// right, y upwards, origin at the bottom-left corner); keys that went down this frame.
// The UI sees pointer input first: while the pointer is captured by a UI element
// (a button or the joystick) pointerOverUI() is true.
#include <set>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/math/Math.h"

namespace engine {

// Keyboard keys, and a game controller's buttons (read as keys: they go down, are held and
// come up the same way).
enum class Key {
  Space, Escape, Return, Left, Right, Up, Down, W, A, S, D, P, R, N, M, F1, F11, F12,
  GamepadA, GamepadB, GamepadStart, GamepadUp, GamepadDown, GamepadLeft, GamepadRight
};
template <>
struct EnumNames<Key> {
  static constexpr EnumName kNames[] = {
      {"Space", 0}, {"Escape", 1}, {"Return", 2}, {"Left", 3}, {"Right", 4}, {"Up", 5}, {"Down", 6},
      {"W", 7}, {"A", 8}, {"S", 9}, {"D", 10}, {"P", 11}, {"R", 12}, {"N", 13}, {"M", 14}, {"F1", 15},
      {"F11", 16}, {"F12", 17}, {"GamepadA", 18}, {"GamepadB", 19}, {"GamepadStart", 20}, {"GamepadUp", 21},
      {"GamepadDown", 22}, {"GamepadLeft", 23}, {"GamepadRight", 24}
  };
};

// The parts of the screen's edges that a notch, rounded corners or a system bar cover, as
// fractions of the screen's width (left, right) and height (top, bottom). The platform hands
// them over; the UI keeps its elements inside what is left.
struct SafeAreaInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// A screen rectangle in pixels: its bottom-left corner and its size.
struct ScreenRect {
  Vec2 min{};
  Vec2 size{};
};

struct PointerState {
  bool down = false;  // went down this frame
  bool held = false;  // is down now
  bool up = false;    // went up this frame
  Vec2 position{};    // screen pixels
};

class Input {
 public:
  bool GetPointerDown() const { return pointer_.down; }
  bool GetPointer() const { return pointer_.held; }
  bool GetPointerUp() const { return pointer_.up; }
  Vec2 pointerPosition() const { return pointer_.position; }
  bool GetKeyDown(Key k) const { return keysDown_.count(k) != 0; }
  bool GetKey(Key k) const { return keysHeld_.count(k) != 0; }
  Vec2i screenSize() const { return screenSize_; }
  // The left stick of the game controllers plugged in, each axis -1..1 with y upwards
  // (the strongest push of all of them), and whether any is plugged in.
  Vec2 gamepadStick() const { return gamepadStick_; }
  bool gamepadConnected() const { return gamepadConnected_; }
  // The screen less its safe-area insets, in pixels (the whole screen without insets).
  ScreenRect safeArea() const {
    const Vec2 s{float(screenSize_.x), float(screenSize_.y)};
    return {{insets_.left * s.x, insets_.bottom * s.y},
            {(1 - insets_.left - insets_.right) * s.x, (1 - insets_.top - insets_.bottom) * s.y}};
  }
  SafeAreaInsets safeAreaInsets() const { return insets_; }
  // Fractions outside 0..0.45 are clamped, so at least a tenth of each axis stays usable.
  void SetSafeAreaInsets(SafeAreaInsets insets) {
    // NaN fails every comparison and becomes 0.
    auto clamp = [](float f) { return f > 0 ? (f < 0.45f ? f : 0.45f) : 0.0f; };
    insets_ = {clamp(insets.left), clamp(insets.right), clamp(insets.top), clamp(insets.bottom)};
  }

  bool pointerOverUI() const { return pointerOverUI_; }
  void SetPointerOverUI(bool v) { pointerOverUI_ = v; }

  // Written by the input sources at the start of each frame; skipped once after an override.
  void SetPointer(const PointerState& p) {
    if (overridden_)
      overridden_ = false;
    else
      pointer_ = p;
  }
  // A pointer state from a scripted player (the autoplay's taps), set between frames: it
  // holds from now and wins over what the input source reads at the start of the coming
  // frame, so a scripted tap reaches the game in a window as it does without one.
  void OverridePointer(const PointerState& p) {
    pointer_ = p;
    overridden_ = true;
  }
  void SetKeys(std::set<Key> down, std::set<Key> held) {
    keysDown_ = std::move(down);
    keysHeld_ = std::move(held);
  }
  void SetScreenSize(Vec2i size) { screenSize_ = size; }
  void SetGamepad(bool connected, Vec2 stick) {
    gamepadConnected_ = connected;
    gamepadStick_ = stick;
  }

 private:
  PointerState pointer_;
  std::set<Key> keysDown_;
  std::set<Key> keysHeld_;
  Vec2i screenSize_{540, 960};
  Vec2 gamepadStick_{};
  bool gamepadConnected_ = false;
  SafeAreaInsets insets_;
  bool pointerOverUI_ = false;
  bool overridden_ = false;
};

}  // namespace engine
