#pragma once
// The main loop driver. On the desktop the loop is a plain loop of the program's own; in the
// browser a page must return to the browser between frames, so a real-time loop is handed
// to it (one frame per animation frame, at most the body's target rate) instead.
#include <memory>

namespace engine {

class LoopBody {
 public:
  virtual ~LoopBody() = default;
  // Runs one frame; false ends the loop.
  virtual bool Frame() = 0;
  // Frames per second the loop should not exceed (0: no limit).
  virtual int TargetFrameRate() const = 0;
  // Runs once after the last frame; its value is the program's exit code.
  virtual int Finish() = 0;
};

// Runs `body` until a frame returns false and returns Finish()'s code. A real-time loop in
// the browser does not return: the page keeps running it, and Finish() runs when it ends.
int RunMainLoop(std::unique_ptr<LoopBody> body, bool realTime);

}  // namespace engine
