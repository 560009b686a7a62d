#pragma once
// Records a run as it plays: before each frame the frame time and any push of the on-screen
// stick by a scripted player, after it the input the frame was given, and once a second of
// game time a digest of the state. File() gives the replay so far at any moment, so a
// window can keep its session on disk while it plays.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "tools/replay/ReplayFile.h"

namespace engine {
class Engine;
class Joystick;
}  // namespace engine

namespace tools::replay {

class InputTap;

class ReplayRecorder {
 public:
  // Frames beyond `byteLimit` bytes of input are no longer recorded: the replay then ends
  // there, and says so.
  ReplayRecorder(engine::Engine& engine, ReplayHeader header, size_t byteLimit = kMaxReplayBytes / 2);
  // Puts the recording tap in front of the input routing; false when the engine has none.
  bool Start();

  void BeforeFrame(float delta);
  void AfterFrame();

  // The replay of the frames recorded so far, ending with a digest of the state after the
  // last of them.
  ReplayFile File() const;
  int64_t frames() const { return input_.frames(); }
  bool full() const { return full_; }

 private:
  engine::Joystick* Stick() const;

  engine::Engine& engine_;
  ReplayHeader header_;
  size_t byteLimit_;
  InputTap* tap_ = nullptr;
  InputWriter input_;
  std::vector<StateDigest> digests_;
  InputFrame next_;
  engine::Ref<engine::Joystick> stick_;  // the stick of the last frame and its input after it
  engine::Vec2 stickAfter_{};
  int64_t second_ = 0;
  bool full_ = false;
};

}  // namespace tools::replay
