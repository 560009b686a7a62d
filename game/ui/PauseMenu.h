#pragma once
// The pause menu of the gameplay screen: resume, restart the level, sound and music on or
// off, fullscreen or a window (on the desktop; the program applies it, as it does F11). Opening it stops game time and raises the app's paused hook, so progress is saved;
// Escape opens and closes it. "Restart level" gives the level up: OnLevelFail is raised
// (the fail screen and the vignette show) and, after `restartDelay` seconds, OnRestart
// runs (wired to the level manager's RestartLevel). Sound and music choices are kept in
// the preferences store. While open, the level's tweens and delayed calls are held.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Q_UIScreen.h"

namespace QuendoGames::UITemplate {

class PauseMenu : public engine::Component {
  RR_TYPE(PauseMenu, "QuendoGames.UITemplate")

 public:
  engine::Ref<engine::TweenAnimation> m_Animation;     // shows the menu panel
  engine::Ref<QuendoLibrary::UI::Q_UIScreen> gameplay;  // the menu belongs to this screen
  engine::Ref<engine::Text> soundLabel;
  engine::Ref<engine::Text> musicLabel;
  engine::Ref<engine::Text> fullscreenLabel;
  // The toggles' buttons: in onColor while their choice is on, offColor while it is off.
  engine::Ref<engine::Image> soundButton;
  engine::Ref<engine::Image> musicButton;
  engine::Ref<engine::Image> fullscreenButton;
  engine::Rgba onColor{0.22f, 0.5f, 0.9f, 1};
  engine::Rgba offColor{0.5f, 0.53f, 0.58f, 1};
  engine::Ref<engine::AudioSource> music;
  float musicVolume = 0.5f;
  float restartDelay = 1.5f;
  engine::WiredEvent<> OnRestart;

  bool isOpen() const { return open_; }
  void Open();
  void Resume();
  void RestartLevel();
  void ToggleSound();
  void ToggleMusic();
  void ToggleFullscreen();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void SetPausedGame(bool paused);
  void ShowChoices();
  bool open_ = false;
  engine::Tween restart_;
};

}  // namespace QuendoGames::UITemplate
