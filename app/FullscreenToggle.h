#pragma once
// Fullscreen on the desktop: F11 switches between the window and the whole display, and the
// choice is kept in the preferences ("Fullscreen"), so the next start opens the way the
// player left it. Anything else that changes the preference (a menu) is followed too: the
// window is switched whenever the preference differs from what was last applied.
#include "engine/platform/Window.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

class FullscreenToggle {
 public:
  static constexpr const char* kPref = engine::kFullscreenPref;

  explicit FullscreenToggle(engine::Window& window) : window_(window) {}
  // Reads this frame's F11 and brings the window in line with the preference.
  void Update(engine::Engine& engine);

 private:
  engine::Window& window_;
  int applied_ = -1;  // the preference last applied to the window; -1 before the first frame
};

}  // namespace app
