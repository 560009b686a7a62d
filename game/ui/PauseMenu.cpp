/*
 * Opens and closes the pause menu and applies its choices. Open and Resume flip open_, play the
 * panel's animation one way or the other and pass through SetPausedGame, which switches the time
 * scale, the tween hold and the app's paused state together. The toggles write a preference and
 * then call ShowChoices, which reads the preferences back, so labels, button colours and music
 * volume follow what is stored.
 */
#include "game/ui/PauseMenu.h"

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/tween/TweenManager.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"
#include "game/presentation/SoundSettings.h"

namespace QuendoGames::UITemplate {
namespace {
using QuendoLibrary::Audio::SoundSettings;
}  // namespace

void PauseMenu::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("m_Animation", m_Animation);
  v.Field("gameplay", gameplay);
  v.Field("soundLabel", soundLabel);
  v.Field("musicLabel", musicLabel);
  v.Field("soundButton", soundButton);
  v.Field("musicButton", musicButton);
  v.Field("fullscreenLabel", fullscreenLabel);
  v.Field("fullscreenButton", fullscreenButton);
  v.Field("onColor", onColor);
  v.Field("offColor", offColor);
  v.Field("music", music);
  v.Field("musicVolume", musicVolume);
  v.Field("restartDelay", restartDelay);
  v.Field("OnRestart", OnRestart);
}

void PauseMenu::OnEnabled() { ShowChoices(); }

// Going away with the menu open (the program ends) only lets game time run again: the
// paused hook has done its saving, and resuming here would run hooks during the shutdown.
void PauseMenu::OnDisabled() {
  if (open_) {
    engine().time().SetTimeScale(1.0f);
    engine::TweenManager::Of(engine()).HoldLevel(false);
  }
  open_ = false;
}

void PauseMenu::OnFrame() {
  const engine::Input& in = engine().input();
  // Both keys share one test, so Escape and Start pressed in the same frame toggle the menu once
  // rather than opening and closing it again.
  if (!in.GetKeyDown(engine::Key::Escape) && !in.GetKeyDown(engine::Key::GamepadStart)) return;
  if (open_)
    Resume();
  else
    Open();
}

void PauseMenu::Open() {
  const auto* screen = gameplay.Get();
  // A gameplay screen that is set must be active, so the menu stays shut over the other screens;
  // with none set it can open at any time.
  if (open_ || (screen && !screen->IsActive())) return;
  open_ = true;
  if (auto* a = m_Animation.Get()) a->PlayForward();
  SetPausedGame(true);
}

void PauseMenu::Resume() {
  if (!open_) return;
  open_ = false;
  if (auto* a = m_Animation.Get()) a->PlayBackward();
  SetPausedGame(false);
}

void PauseMenu::RestartLevel() {
  // Resuming comes first because the restart below is a delayed call, which the level hold would
  // keep from running. If the menu is not open, this does nothing.
  Resume();
  if (Fisherman* fisherman = engine().FindObjectOfType<Fisherman>()) fisherman->SetControlable(false);
  QuendoLibrary::LevelManager::OnLevelFail().Invoke(QuendoLibrary::LevelManager::Level());
  // Replaces a restart that is still waiting: with a delay of 1.5 s, calls at 0 s and 1 s lead to
  // one OnRestart at 2.5 s, not two. The new call is linked to this component because its lambda
  // captures this.
  restart_.Kill();
  restart_ = engine::TweenManager::Of(engine()).DelayedCall(restartDelay, [this] { OnRestart.Invoke(); }).SetLink(*this);
}

void PauseMenu::ToggleSound() {
  SoundSettings::Toggle(engine(), SoundSettings::SOUND_PREFS);
  ShowChoices();
}

void PauseMenu::ToggleMusic() {
  SoundSettings::Toggle(engine(), SoundSettings::MUSIC_PREFS);
  ShowChoices();
}

void PauseMenu::ToggleFullscreen() {
  engine::Prefs& prefs = engine().prefs();
  // Only the preference changes here, not the window. A missing key counts as windowed, so the
  // first toggle stores 1; any nonzero value goes back to 0.
  prefs.SetInt(engine::kFullscreenPref, prefs.GetInt(engine::kFullscreenPref, 0) != 0 ? 0 : 1);
  ShowChoices();
}

// Time scale 0 stops what runs on game time; holding the level's tweens stops its delayed
// calls and unscaled tweens too, while the menu's own animations run.
void PauseMenu::SetPausedGame(bool paused) {
  engine().time().SetTimeScale(paused ? 0.0f : 1.0f);
  engine::TweenManager::Of(engine()).HoldLevel(paused);
  engine().SetPaused(paused);
}

void PauseMenu::ShowChoices() {
  const bool sound = SoundSettings::SoundOn(engine()), tunes = SoundSettings::MusicOn(engine());
  if (auto* l = soundLabel.Get()) l->SetText(sound ? "SOUND: ON" : "SOUND: OFF");
  if (auto* l = musicLabel.Get()) l->SetText(tunes ? "MUSIC: ON" : "MUSIC: OFF");
  const bool full = engine().prefs().GetInt(engine::kFullscreenPref, 0) != 0;
  if (auto* l = fullscreenLabel.Get()) l->SetText(full ? "FULLSCREEN: ON" : "FULLSCREEN: OFF");
  // Switching music off sets the volume to 0 and leaves the source itself alone, so switching it
  // on only has to restore musicVolume.
  if (auto* m = music.Get()) m->SetVolume(tunes ? musicVolume : 0.0f);
  auto tint = [](engine::Image* button, engine::Rgba c) {
    // Takes the colour but keeps the button's current alpha, so refreshing the choices does not
    // change how transparent it is.
    if (button) button->SetColor({c.r, c.g, c.b, button->alpha()});
  };
  tint(soundButton.Get(), sound ? onColor : offColor);
  tint(musicButton.Get(), tunes ? onColor : offColor);
  tint(fullscreenButton.Get(), full ? onColor : offColor);
}

}  // namespace QuendoGames::UITemplate
