// A web page's pause and resume: the page calls this when it is hidden (visibilitychange,
// pagehide) and shown again, as a phone's system pauses an app, so that progress is saved
// while the page may still be closed. The call comes from the page's script between frames.
#include <emscripten.h>

#include "engine/core/Engine.h"

extern "C" EMSCRIPTEN_KEEPALIVE void rr_web_set_paused(int paused) {
  if (engine::Engine* e = engine::Engine::TryCurrent(); e && !e->isShutDown()) e->SetPaused(paused != 0);
}
