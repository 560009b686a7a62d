#pragma once
// `--push`: a thumb that holds the joystick fully toward one screen direction from the
// first frame to the last, as a player pushing the fisherman against the edge of a level
// (for pictures and checks of the walls). The first push also starts the level.
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace tools {

class ScriptedPush {
 public:
  // The stick offset for "left", "right", "up" or "down" (up is away from the camera).
  static std::optional<engine::Vec2> Direction(const std::string& name);

  ScriptedPush(engine::Engine& engine, engine::Vec2 direction) : engine_(engine), direction_(direction) {}
  void Steer();

 private:
  engine::Engine& engine_;
  engine::Vec2 direction_;
};

}  // namespace tools
