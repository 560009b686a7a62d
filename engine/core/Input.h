#pragma once
// This frame's input as the game reads it: the primary pointer (mouse button 0 or the
// first touch) went down, is held, went up, and its position in screen pixels (x to the
// right, y upwards, origin at the bottom-left corner); keys that went down this frame.
// The UI sees pointer input first: while the pointer is captured by a UI element
// (a button or the joystick) pointerOverUI() is true.
#include <set>
#include <string>

#include "engine/math/Math.h"

namespace engine {

enum class Key { Space, Escape, Return, Left, Right, Up, Down, W, A, S, D, P, R, N, M, F1, F12 };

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

 private:
  PointerState pointer_;
  std::set<Key> keysDown_;
  std::set<Key> keysHeld_;
  Vec2i screenSize_{540, 960};
  bool pointerOverUI_ = false;
  bool overridden_ = false;
};

}  // namespace engine
