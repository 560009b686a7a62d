/*
 * Registers the six placeholder components with the type registry. They declare no operations, so
 * a bare Component call does for each; a placeholder that content is to carry needs its line here.
 */
#include "game/services/ServiceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/Q_AdmobAdvertisement.h"
#include "game/services/Q_InAppReview.h"
#include "game/services/Q_InAppUpdate.h"
#include "game/services/Q_Popup.h"
#include "game/services/QuendoScreenShooter.h"

namespace QuendoLibrary {

void RegisterServiceTypes(engine::TypeRegistry& registry) {
  registry.Component<Q_AdmobAdvertisement>();
  registry.Component<Q_InAppReview>();
  registry.Component<Q_InAppUpdate>();
  registry.Component<LocalNotificationManager>();
  registry.Component<QuendoScreenShooter>();
  registry.Component<Q_Popup>();
}

}  // namespace QuendoLibrary
