#pragma once
// Sits between the input source and the UI's pointer routing: it either notes the input
// state the source has just written (recording), or writes a replayed frame's state over it
// (replaying). The source still runs either way, so a window still sees its close button
// and its resizes while a replay plays in it.
#include <memory>

#include "engine/core/Systems.h"
#include "tools/replay/InputFrame.h"

namespace engine {
class Engine;
}

namespace tools::replay {

class InputTap : public engine::InputSystem {
 public:
  enum class Mode { Record, Replay };
  // Puts a tap in front of the engine's pointer routing. None when the engine has no
  // routing to put it in front of (no runtime installed).
  static InputTap* Install(engine::Engine& engine, Mode mode);

  InputTap(engine::Engine& engine, Mode mode, std::unique_ptr<engine::InputSystem> source);
  bool BeginFrame() override;

  // Recording: the state of the last frame begun.
  const InputFrame& recorded() const { return frame_; }
  // Replaying: the state the next frame begins with.
  void SetNext(const InputFrame& frame) { frame_ = frame; }

 private:
  engine::Engine& engine_;
  Mode mode_;
  std::unique_ptr<engine::InputSystem> source_;
  InputFrame frame_;
};

}  // namespace tools::replay
