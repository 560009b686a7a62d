#include "app/FullscreenToggle.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Input.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Window.h"

namespace app {

void FullscreenToggle::Update(engine::Engine& engine) {
  engine::Prefs& prefs = engine::PrefsOf(engine);
  if (engine::InputOf(engine).GetKeyDown(engine::Key::F11)) prefs.SetInt(kPref, prefs.GetInt(kPref, 0) != 0 ? 0 : 1);
  const int wanted = prefs.GetInt(kPref, 0) != 0 ? 1 : 0;
  if (wanted == applied_) return;
  // A window manager may refuse; the preference still says what the player asked for.
  window_.SetFullscreen(wanted == 1);
  applied_ = wanted;
}

}  // namespace app
