#pragma once
// The player's sound and music choices, kept in the preferences store (1 on, 0 off; on
// when never chosen).
#include "engine/core/EngineParts.h"
#include "engine/io/Prefs.h"

namespace QuendoLibrary::Audio {

struct SoundSettings {
  static constexpr const char* SOUND_PREFS = "Sound_On";
  static constexpr const char* MUSIC_PREFS = "Music_On";

  static bool SoundOn(engine::Engine& e) { return engine::PrefsOf(e).GetInt(SOUND_PREFS, 1) != 0; }
  static bool MusicOn(engine::Engine& e) { return engine::PrefsOf(e).GetInt(MUSIC_PREFS, 1) != 0; }
  // Flips a choice and returns the new one.
  static bool Toggle(engine::Engine& e, const char* key) {
    const bool on = engine::PrefsOf(e).GetInt(key, 1) == 0;
    engine::PrefsOf(e).SetInt(key, on ? 1 : 0);
    return on;
  }
};

}  // namespace QuendoLibrary::Audio
