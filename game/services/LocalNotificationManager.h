#pragma once
// Placeholder for notifications scheduled on the device.
// Reserved so that scenes can already carry it; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace QuendoLibrary {

class LocalNotificationManager final : public engine::Component {
  RR_TYPE(LocalNotificationManager, "QuendoLibrary")
};

}  // namespace QuendoLibrary
