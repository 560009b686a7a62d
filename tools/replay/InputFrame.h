#pragma once
// What one frame of a run was given: its frame time, the input state as the input source
// left it (pointer, keys, game controller, screen and safe area), and, when a scripted
// player pushed the on-screen stick before the frame, the stick's exact input.
#include <cstdint>
#include <optional>

#include "engine/core/Input.h"
#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace tools::replay {

struct InputFrame {
  float delta = 0;  // seconds of unscaled time the frame ran
  bool pointerDown = false, pointerHeld = false, pointerUp = false;
  engine::Vec2 pointer{};
  uint32_t keysDown = 0, keysHeld = 0;  // bit k: engine::Key k
  bool gamepadConnected = false;
  engine::Vec2 gamepadStick{};
  engine::Vec2i screen{540, 960};
  engine::SafeAreaInsets insets{};
  std::optional<engine::Vec2> stick;  // set before the frame (a scripted player's push)

  // The input state of `engine` as it stands (the stick and frame time are left alone).
  void ReadInput(engine::Engine& engine);
  // Writes the input state into `engine`'s input, as a source would at the start of a frame.
  void WriteInput(engine::Engine& engine) const;
  // Equal bit for bit in everything a frame carries.
  bool operator==(const InputFrame& other) const;
};

// The engine keys as bits: every Key up to the last game controller button.
constexpr int kKeyCount = static_cast<int>(engine::Key::GamepadRight) + 1;

}  // namespace tools::replay
