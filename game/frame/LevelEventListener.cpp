/*
 * Subscribes to four of the level manager's events while enabled and passes each level number on
 * to the wired event of the same name. The level manager's lists outlive this component, so
 * OnDisabled has to take out each handler that OnEnabled put in.
 */
#include "game/frame/LevelEventListener.h"

#include "engine/core/FieldVisitor.h"
#include "game/frame/LevelManager.h"

namespace QuendoLibrary {

namespace {
using H = LevelCallBack::HandlerType;
}

void LevelEventListener::VisitFields(engine::FieldVisitor& v) {
  // The base class's fields are visited as well, ahead of the four events.
  engine::Component::VisitFields(v);
  v.Field("OnLevelLoad", OnLevelLoad);
  v.Field("OnLevelStart", OnLevelStart);
  v.Field("OnLevelFail", OnLevelFail);
  v.Field("OnLevelComplete", OnLevelComplete);
}

void LevelEventListener::OnEnabled() {
  // Loading goes through a function of the level manager because that list is private to it; the
  // other three lists are open to anyone.
  LevelManager::SubscribeOnLevelLoad(H::Bind<&LevelEventListener::LevelManager_OnLevelLoad>(this));
  LevelManager::OnLevelComplete() += H::Bind<&LevelEventListener::LevelManager_OnLevelComplete>(this);
  LevelManager::OnLevelFail() += H::Bind<&LevelEventListener::LevelManager_OnLevelFail>(this);
  LevelManager::OnLevelStart() += H::Bind<&LevelEventListener::LevelManager_OnLevelStart>(this);
}

void LevelEventListener::OnDisabled() {
  LevelManager::UnsubscribeOnLevelLoad(H::Bind<&LevelEventListener::LevelManager_OnLevelLoad>(this));
  LevelManager::OnLevelComplete() -= H::Bind<&LevelEventListener::LevelManager_OnLevelComplete>(this);
  LevelManager::OnLevelFail() -= H::Bind<&LevelEventListener::LevelManager_OnLevelFail>(this);
  LevelManager::OnLevelStart() -= H::Bind<&LevelEventListener::LevelManager_OnLevelStart>(this);
}

}  // namespace QuendoLibrary
