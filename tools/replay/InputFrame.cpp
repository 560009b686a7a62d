/*
 * Copies the engine's input state into a frame and back, packing keys into bit masks, and compares
 * frames by the bits of their floats.
 */
#include "tools/replay/InputFrame.h"

#include <cstring>

#include "engine/core/Engine.h"

namespace tools::replay {
namespace {

// Comparing bits tells 0 from -0 and finds a NaN equal to itself, which == on floats would not.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(engine::Vec2 a, engine::Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

}  // namespace

void InputFrame::ReadInput(engine::Engine& e) {
  const engine::Input& in = e.input();
  pointerDown = in.GetPointerDown();
  pointerHeld = in.GetPointer();
  pointerUp = in.GetPointerUp();
  pointer = in.pointerPosition();
  // The loop only sets bits, so keys of an earlier frame would stay down without this.
  keysDown = keysHeld = 0;
  for (int k = 0; k < kKeyCount; ++k) {
    // Keys 0 and 3 held give 1 + 8 = 9 in keysHeld. WriteInput undoes the same packing, so both
    // must use the same bit for a key.
    if (in.GetKeyDown(static_cast<engine::Key>(k))) keysDown |= 1u << k;
    if (in.GetKey(static_cast<engine::Key>(k))) keysHeld |= 1u << k;
  }
  gamepadConnected = in.gamepadConnected();
  gamepadStick = in.gamepadStick();
  screen = in.screenSize();
  insets = in.safeAreaInsets();
}

void InputFrame::WriteInput(engine::Engine& e) const {
  engine::Input& in = e.input();
  engine::PointerState p;
  p.down = pointerDown;
  p.held = pointerHeld;
  p.up = pointerUp;
  p.position = pointer;
  in.SetPointer(p);
  // Built from nothing on each call, so keys missing from the masks are missing from the sets
  // handed to SetKeys.
  std::set<engine::Key> down, held;
  for (int k = 0; k < kKeyCount; ++k) {
    if (keysDown & (1u << k)) down.insert(static_cast<engine::Key>(k));
    if (keysHeld & (1u << k)) held.insert(static_cast<engine::Key>(k));
  }
  in.SetKeys(std::move(down), std::move(held));
  in.SetGamepad(gamepadConnected, gamepadStick);
  in.SetScreenSize(screen);
  in.SetSafeAreaInsets(insets);
}

bool InputFrame::operator==(const InputFrame& o) const {
  // Whether a stick is present is compared before its value, so by the last term either both
  // frames have one or neither does.
  return Same(delta, o.delta) && pointerDown == o.pointerDown && pointerHeld == o.pointerHeld &&
         pointerUp == o.pointerUp && Same(pointer, o.pointer) && keysDown == o.keysDown && keysHeld == o.keysHeld &&
         gamepadConnected == o.gamepadConnected && Same(gamepadStick, o.gamepadStick) && screen.x == o.screen.x &&
         screen.y == o.screen.y && Same(insets.left, o.insets.left) && Same(insets.right, o.insets.right) &&
         Same(insets.top, o.insets.top) && Same(insets.bottom, o.insets.bottom) && stick.has_value() == o.stick.has_value() &&
         (!stick || Same(*stick, *o.stick));
}

}  // namespace tools::replay
