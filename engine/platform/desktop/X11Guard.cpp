#include "engine/platform/desktop/X11Guard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace engine::x11 {

namespace {

std::atomic<const char*> g_loss{nullptr};
std::function<int()> g_lastChance;
std::atomic<bool> g_lastChanceRan{false};
Display* g_display = nullptr;

void RecordLoss(const char* reason) {
  const char* none = nullptr;
  g_loss.compare_exchange_strong(none, reason);  // the first cause is the one to report
}

// Errors about a window or drawable that no longer exists mean someone destroyed ours;
// other errors are ignored, as a failed request changes nothing on the server.
int OnError(Display*, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable)
    RecordLoss("the window was closed by another program");
  return 0;
}

// Xlib exits once this returns, so the run ends here: saved, and with its own exit code.
// _Exit skips destructors that would talk to the dead display. A loss noticed while the
// last chance runs (the other connection going too) falls through to Xlib's exit.
int OnIoError(Display*) {
  RecordLoss("the connection to the display was lost");
  if (g_lastChance && !g_lastChanceRan.exchange(true)) std::_Exit(g_lastChance());
  return 0;
}

}  // namespace

void Guard(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  g_display = info.info.x11.display;
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnIoError);
  // The display is a socket: a write after the server went would raise SIGPIPE and end the
  // run unsaved. Ignored, the write fails and Xlib calls OnIoError, which saves.
  std::signal(SIGPIPE, SIG_IGN);
}

const char* LossReason() { return g_loss.load(); }

void Settle() {
  if (g_display) XSync(g_display, False);
}

void SetLastChance(std::function<int()> endRun) { g_lastChance = std::move(endRun); }

}  // namespace engine::x11
