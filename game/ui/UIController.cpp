/*
 * Handlers bound to this object receive the level events, and each passes a fixed screen name to
 * Show, which wraps it in an event argument and raises it on the manager.
 */
#include "game/ui/UIController.h"

#include "game/frame/LevelManager.h"

namespace QuendoGames::UITemplate {
namespace {
using H = QuendoLibrary::LevelCallBack::HandlerType;
using QuendoLibrary::LevelManager;
}  // namespace

void UIController::OnEnabled() {
  LevelManager::SubscribeOnLevelLoad(H::Bind<&UIController::LevelManager_OnLevelLoad>(this));
  LevelManager::OnLevelStart() += H::Bind<&UIController::LevelManager_OnLevelStart>(this);
  LevelManager::OnLevelFail() += H::Bind<&UIController::LevelManager_OnLevelFail>(this);
  LevelManager::OnLevelComplete() += H::Bind<&UIController::LevelManager_OnLevelComplete>(this);
}

// Each removal binds the same method and object as its partner in OnEnabled, so a subscription
// added there needs its removal here.
void UIController::OnDisabled() {
  LevelManager::UnsubscribeOnLevelLoad(H::Bind<&UIController::LevelManager_OnLevelLoad>(this));
  LevelManager::OnLevelStart() -= H::Bind<&UIController::LevelManager_OnLevelStart>(this);
  LevelManager::OnLevelFail() -= H::Bind<&UIController::LevelManager_OnLevelFail>(this);
  LevelManager::OnLevelComplete() -= H::Bind<&UIController::LevelManager_OnLevelComplete>(this);
}

void UIController::Show(const char* screenName) {
  QuendoLibrary::UI::UIScreenChangedEventArgs args(screenName);
  // With no manager set, the change is dropped.
  if (auto* m = manager.Get()) m->Raise(args);
}

}  // namespace QuendoGames::UITemplate
