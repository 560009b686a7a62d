#pragma once
// Placeholder for offering an update of the app.
// Reserved so that scenes can already carry it; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace QuendoLibrary {

class Q_InAppUpdate final : public engine::Component {
  RR_TYPE(Q_InAppUpdate, "QuendoLibrary")
};

}  // namespace QuendoLibrary
