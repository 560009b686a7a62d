#pragma once
// Placeholder for taking screenshots for the store.
// Reserved so that scenes can already carry it; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace QuendoLibrary {

class QuendoScreenShooter final : public engine::Component {
  RR_TYPE(QuendoScreenShooter, "QuendoLibrary")
};

}  // namespace QuendoLibrary
