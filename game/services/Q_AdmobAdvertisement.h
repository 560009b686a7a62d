#pragma once
// Placeholder for advertising.
// Reserved so that scenes can already carry it; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace QuendoLibrary {

class Q_AdmobAdvertisement final : public engine::Component {
  RR_TYPE(Q_AdmobAdvertisement, "QuendoLibrary")
};

}  // namespace QuendoLibrary
