#pragma once
// Placed in a level: the roe kinds its fish give (plots' fish included), so the HUD of the
// base scene shows a counter for each of them and for no other.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace QuendoGames::UITemplate {

class LevelRoeKinds : public engine::Component {
  RR_TYPE(LevelRoeKinds, "QuendoGames.UITemplate")

 public:
  std::vector<int32_t> kinds;  // currency types of the roe kinds, in any order

  bool Has(int32_t kind) const;

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("kinds", kinds);
  }
};

}  // namespace QuendoGames::UITemplate
