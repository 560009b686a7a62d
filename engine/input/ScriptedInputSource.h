#pragma once
// Input from a timeline, for tests and the autoplay player: pointer presses, drags and
// releases and key presses, each placed on a frame or at a time. Actions run in the order
// they were added; a frame still shows at most one pointer transition, so a tap (press and
// release at the same moment) is down on one frame and up on the next.
//
//   source.Press(InputTime::Frame(10), {100, 200})
//         .Drag(InputTime::Frame(10), InputTime::Frame(40), {300, 200})
//         .Release(InputTime::Frame(41));
#include <cstdint>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/input/InputTime.h"
#include "engine/input/KeyTracker.h"
#include "engine/input/PointerTracker.h"

namespace engine {

class Engine;

class ScriptedInputSource : public InputSystem {
 public:
  explicit ScriptedInputSource(Engine& engine);

  ScriptedInputSource& Press(InputTime at, Vec2 position);
  // Moves the pointer in a straight line from where it is at `from` to `to`, reaching it
  // at `until` (same unit as `from`).
  ScriptedInputSource& Drag(InputTime from, InputTime until, Vec2 to);
  ScriptedInputSource& Move(InputTime at, Vec2 position);
  ScriptedInputSource& Release(InputTime at);
  ScriptedInputSource& Tap(InputTime at, Vec2 position);
  // The key goes down at `at` and is held for `frames` frames.
  ScriptedInputSource& PressKey(InputTime at, Key key, int frames = 1);
  // BeginFrame returns false from then on, as when the window is closed.
  ScriptedInputSource& Quit(InputTime at);
  ScriptedInputSource& SetScreenSize(Vec2i size);

  // The frame number that the next BeginFrame prepares, for actions relative to now.
  int64_t nextFrame() const;
  // True when every action has run and no input is still waiting to be reported.
  bool finished() const;

  bool BeginFrame() override;

 private:
  enum class Kind { Press, Move, Drag, Release, Key, Quit };
  struct Action {
    Kind kind = Kind::Press;
    InputTime at{};
    InputTime until{};  // drags
    Vec2 position{};    // press, move: the point; drag: the target
    Key key = Key::Space;
    int frames = 1;
    Vec2 dragStart{};
    bool started = false;
    bool done = false;
  };
  struct KeyRelease {
    Key key;
    int64_t frame;
  };
  ScriptedInputSource& Add(Action a);
  bool Reached(InputTime t, int64_t frame, double seconds) const;
  double Progress(const Action& drag, int64_t frame, double seconds) const;
  void Run(Action& a, int64_t frame, double seconds);
  void ReleaseKeys(int64_t frame);

  Engine& engine_;
  std::vector<Action> actions_;
  std::vector<KeyRelease> keyReleases_;
  PointerTracker pointer_;
  KeyTracker keys_;
  Vec2 position_{};  // where the script last put the pointer
  bool quit_ = false;
};

}  // namespace engine
