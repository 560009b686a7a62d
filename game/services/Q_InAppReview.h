#pragma once
// Placeholder for asking the player for a store review.
// Reserved so that scenes can already carry it; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace QuendoLibrary {

class Q_InAppReview final : public engine::Component {
  RR_TYPE(Q_InAppReview, "QuendoLibrary")
};

}  // namespace QuendoLibrary
