#pragma once
// Plays a replay file: before each frame it hands the recorded frame time back, puts the
// recorded push of the stick in place and the frame's input behind the input source; after
// each frame that carries a digest it compares the state with it. The first difference
// ends the replay with the second and what differs, unless the player only goes on
// (a replay that records itself again, to take a changed game's digests).
#include <cstdint>
#include <optional>
#include <string>

#include "tools/replay/ReplayFile.h"

namespace engine {
class Engine;
}

namespace tools::replay {

class InputTap;

class ReplayPlayer {
 public:
  enum class OnDifference { Stop, GoOn };
  ReplayPlayer(engine::Engine& engine, ReplayFile file, OnDifference onDifference = OnDifference::Stop);
  // Puts the replaying tap in front of the input routing; false when the engine has none.
  bool Start();

  // The frame time of the next recorded frame, or none when every frame has been played.
  std::optional<float> BeforeFrame();
  // False when the state differs from the digest recorded after this frame and the player
  // stops on differences.
  bool AfterFrame();

  int64_t frame() const { return input_.frame(); }
  int64_t frames() const { return file_.frames; }
  bool finished() const { return input_.frame() >= file_.frames; }
  size_t digestsChecked() const { return checked_; }
  // The first difference found ("at second 42 (frame 1,260): gold ..."), or empty.
  const std::string& difference() const { return difference_; }
  const ReplayFile& file() const { return file_; }

 private:
  engine::Engine& engine_;
  ReplayFile file_;
  OnDifference onDifference_;
  InputReader input_;
  InputTap* tap_ = nullptr;
  size_t nextDigest_ = 0;
  size_t checked_ = 0;
  std::string difference_;
};

}  // namespace tools::replay
