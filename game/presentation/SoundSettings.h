#pragma once
// The player's sound and music choices, kept in the preferences store (1 on, 0 off; on
// when never chosen).
#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"

namespace QuendoLibrary::Audio {

struct SoundSettings {
  static constexpr const char* SOUND_PREFS = "Sound_On";
  static constexpr const char* MUSIC_PREFS = "Music_On";

  static bool SoundOn(engine::Engine& e) { return e.prefs().GetInt(SOUND_PREFS, 1) != 0; }
  static bool MusicOn(engine::Engine& e) { return e.prefs().GetInt(MUSIC_PREFS, 1) != 0; }
  // Flips a choice and returns the new one.
  static bool Toggle(engine::Engine& e, const char* key) {
    const bool on = e.prefs().GetInt(key, 1) == 0;
    e.prefs().SetInt(key, on ? 1 : 0);
    return on;
  }
};

}  // namespace QuendoLibrary::Audio
