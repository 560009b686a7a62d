#include "game/frame/LiveLevelRestart.h"

#include "engine/core/Engine.h"
#include "game/frame/LevelManager.h"
#include "game/ui/TapToPlay.h"

namespace QuendoLibrary {
namespace {
using H = LevelCallBack::HandlerType;

// The main screen is open until the first press starts the level; every other screen
// (play, the pause menu, complete, fail) comes after that start.
bool LevelStarted(engine::Engine& engine) {
  const auto* tap = engine.FindObjectOfType<QuendoGames::UITemplate::TapToPlay>();
  const auto* main = tap ? tap->screen.Get() : nullptr;
  return main && !main->IsActive();
}
}  // namespace

bool LiveLevelRestart::Restart(engine::Engine& engine) {
  auto* manager = engine.FindObjectOfType<LevelManager>();
  if (!manager) return false;
  auto* self = manager->gameObject().GetComponent<LiveLevelRestart>();
  if (!self) self = manager->gameObject().AddComponent<LiveLevelRestart>();
  self->resumePlay_ = LevelStarted(engine);
  manager->RestartLevel();
  return true;
}

void LiveLevelRestart::OnEnabled() {
  LevelManager::SubscribeOnLevelRestart(H::Bind<&LiveLevelRestart::LevelManager_OnLevelRestart>(this));
}

void LiveLevelRestart::OnDisabled() {
  LevelManager::UnsubscribeOnLevelRestart(H::Bind<&LiveLevelRestart::LevelManager_OnLevelRestart>(this));
}

void LiveLevelRestart::LevelManager_OnLevelRestart(int level) {
  // The restart has shown the main screen of the new copy; play goes on from there.
  if (!resumePlay_) return;
  resumePlay_ = false;
  LevelManager::OnLevelStart().Invoke(level);
}

}  // namespace QuendoLibrary
