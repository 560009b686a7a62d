#include "game/ui/TapToPlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"

namespace QuendoGames::UITemplate {

void TapToPlay::OnFrame() {
  const auto* main = screen.Get();
  if (!main || !main->IsActive() || !Pressed()) return;
  QuendoLibrary::LevelManager::OnLevelStart().Invoke(QuendoLibrary::LevelManager::Level());
}

bool TapToPlay::Pressed() const {
  // A tap anywhere, or A on a controller (the main screen has no button to focus).
  if (engine().input().GetPointerDown() || engine().input().GetKeyDown(engine::Key::GamepadA)) return true;
  const Fisherman* fisherman = engine().FindObjectOfType<Fisherman>();
  const engine::Joystick* stick = fisherman ? fisherman->joystick.Get() : nullptr;
  return stick && (stick->held() || stick->input().SqrMagnitude() > 0);
}

}  // namespace QuendoGames::UITemplate
