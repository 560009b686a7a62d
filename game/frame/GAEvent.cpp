/*
 * Subscribes three bound handlers to the level manager's event lists on enable and removes them on
 * disable; each handler passes its status and level number to one shared send step. The service is
 * looked up at each use, so a null one drops the event while the subscriptions stay in place.
 */
#include "game/frame/GAEvent.h"

#include <string>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "game/frame/LevelManager.h"
#include "game/frame/analytics/AnalyticsServices.h"

namespace QuendoLibrary {

namespace {
using H = LevelCallBack::HandlerType;
}

IProgressionAnalytics* GAEvent::Service() const { return engine::StateOf<AnalyticsServices>(engine()).first.get(); }

void GAEvent::OnCreated() {
  if (IProgressionAnalytics* service = Service()) service->Initialize();
}

void GAEvent::OnEnabled() {
  LevelManager::OnLevelComplete() += H::Bind<&GAEvent::LevelManager_OnLevelComplete>(this);
  LevelManager::OnLevelFail() += H::Bind<&GAEvent::LevelManager_OnLevelFail>(this);
  LevelManager::OnLevelStart() += H::Bind<&GAEvent::LevelManager_OnLevelStart>(this);
}

void GAEvent::OnDisabled() {
  // Must mirror OnEnabled entry by entry: a handler left in a list would still be called on this
  // component after it is disabled.
  LevelManager::OnLevelComplete() -= H::Bind<&GAEvent::LevelManager_OnLevelComplete>(this);
  LevelManager::OnLevelFail() -= H::Bind<&GAEvent::LevelManager_OnLevelFail>(this);
  LevelManager::OnLevelStart() -= H::Bind<&GAEvent::LevelManager_OnLevelStart>(this);
}

void GAEvent::Send(ProgressionStatus status, int level) {
  if (IProgressionAnalytics* service = Service()) service->ProgressionEvent(status, "level" + std::to_string(level));
}

}  // namespace QuendoLibrary
