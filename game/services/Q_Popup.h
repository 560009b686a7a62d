#pragma once
// Placeholder for a popup dialogue.
// Reserved so that scenes can already carry it; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace QuendoLibrary {

class Q_Popup final : public engine::Component {
  RR_TYPE(Q_Popup, "QuendoLibrary")
};

}  // namespace QuendoLibrary
