#pragma once
// The tool shop's levels and prices. The roller and container levels live in their own
// saved assets; the productivity level only in memory, from its authored value each run.
// A price is the cost table's entry at the current level; a level with no entry has no
// price (the upgrade is at its maximum).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/economy/ShopBrain.h"
#include "game/fish/RollBrain.h"
#include "game/roe/ContainerBrain.h"

class ToolShopBrain : public ShopBrain {
  RR_TYPE(ToolShopBrain, "")

 public:
  engine::Ref<RollBrain> rollBrain;
  engine::Ref<ContainerBrain> containerBrain;
  std::vector<int32_t> rollLevelCosts;
  std::vector<int32_t> containerLevelCosts;
  int32_t productivityLevel = 0;
  std::vector<int32_t> productivityCosts;

  int32_t RollLevel() const { return rollBrain ? rollBrain->Level() : 0; }
  std::optional<int32_t> RollCost() const { return CostAt(rollLevelCosts, RollLevel()); }
  void UpgradeRoll();
  int32_t ContainerLevel() const { return containerBrain ? containerBrain->Level() : 0; }
  std::optional<int32_t> ContainerCost() const { return CostAt(containerLevelCosts, ContainerLevel()); }
  void UpgradeContainer();
  int32_t ProductivityLevel() const { return productivityLevel; }
  std::optional<int32_t> ProductivityCost() const { return CostAt(productivityCosts, productivityLevel); }
  void UpgradeProductivity() { ++productivityLevel; }

  // The entry at `level`, or none past either end of the table.
  static std::optional<int32_t> CostAt(const std::vector<int32_t>& costs, int32_t level);

  void VisitFields(engine::FieldVisitor& v) override {
    ShopBrain::VisitFields(v);
    v.Field("rollBrain", rollBrain);
    v.Field("containerBrain", containerBrain);
    v.Field("rollLevelCosts", rollLevelCosts);
    v.Field("containerLevelCosts", containerLevelCosts);
    v.Field("productivityLevel", productivityLevel);
    v.Field("productivityCosts", productivityCosts);
  }
};
