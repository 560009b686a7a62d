#pragma once
// One cell of the tool shop's canvas: the upgrade's level and the price of its next step.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ToolShopCell : public engine::Component {
  RR_TYPE(ToolShopCell, "")

 public:
  static constexpr const char* MAX_PRICE_TEXT = "MAX";

  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> priceText;

  // "LVL." + level, and the price's short text.
  void UpdateCell(int32_t level, int32_t price);
  // A level with no next step: "LVL." + level, and "MAX" as the price.
  void UpdateMaxCell(int32_t level);
  // The price last shown, none on a MAX cell or one never filled.
  std::optional<int32_t> price() const { return price_; }
  bool isMax() const { return max_; }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("levelText", levelText);
    v.Field("priceText", priceText);
  }

 private:
  void SetLevel(int32_t level);
  std::optional<int32_t> price_;
  bool max_ = false;
};
