#include "engine/platform/MainLoop.h"

#include <emscripten.h>

namespace engine {
namespace {

struct BrowserLoop {
  std::unique_ptr<LoopBody> body;
  double lastFrame = 0;  // ms, emscripten_get_now()
};

void AnimationFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  const int rate = loop->body->TargetFrameRate();
  const double now = emscripten_get_now();
  // Animation frames come at the display's rate; frames past the target rate are skipped.
  // The slack keeps a 30 fps target on a 60 Hz display from dropping to 20.
  if (rate > 0 && loop->lastFrame > 0 && now - loop->lastFrame < 1000.0 / rate - 4.0) return;
  loop->lastFrame = now;
  if (loop->body->Frame()) {
    // The page counts frames (its loading screen goes with the first).
    EM_ASM({
      if (Module['onFrameDrawn']) Module['onFrameDrawn']();
    });
    return;
  }
  emscripten_cancel_main_loop();
  const int code = loop->body->Finish();
  delete loop;
  emscripten_force_exit(code);
}

}  // namespace

int RunMainLoop(std::unique_ptr<LoopBody> body, bool realTime) {
  if (!realTime) {
    // A headless run (under node) needs no browser: it runs as fast as it can.
    while (body->Frame()) {
    }
    return body->Finish();
  }
  // The loop lives on the heap: handing it to the browser unwinds this stack.
  auto* loop = new BrowserLoop{std::move(body)};
  emscripten_set_main_loop_arg(AnimationFrame, loop, 0, true);
  return 0;  // not reached
}

}  // namespace engine
