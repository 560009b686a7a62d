/*
 * Turns each screen change into Open or Close by comparing names; without an injected manager,
 * Subscribe and Unsubscribe do nothing.
 */
#include "game/ui/Q_UIScreen.h"

#include "engine/core/SceneObject.h"

namespace QuendoLibrary::UI {

void Q_UIScreen::Subscribe() {
  if (uiManager) uiManager->Register(this);
}

void Q_UIScreen::Unsubscribe() {
  if (uiManager) uiManager->UnRegister(this);
}

void Q_UIScreen::Notify(void* /*sender*/, UIScreenChangedEventArgs& e) {
  if (e.screenName == screenName())
    Open();
  else
    Close();
}

std::string Q_UIScreen::screenName() const { return gameObject().GetName(); }

}  // namespace QuendoLibrary::UI
