#pragma once
// The tool shop's levels and prices. The roller, container and productivity levels live in
// their own saved assets. A price is the cost table's entry at the current level; a level
// with no entry has no price (the upgrade is at its maximum). Productivity is the
// fisherman's walking speed, one entry of `productivitySpeeds` per level.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/economy/ShopBrain.h"
#include "game/economy/ProductivityBrain.h"
#include "game/fish/RollBrain.h"
#include "game/roe/ContainerBrain.h"

class ToolShopBrain : public ShopBrain {
  RR_TYPE(ToolShopBrain, "")

 public:
  engine::Ref<RollBrain> rollBrain;
  engine::Ref<ContainerBrain> containerBrain;
  std::vector<int32_t> rollLevelCosts;
  std::vector<int32_t> containerLevelCosts;
  engine::Ref<ProductivityBrain> productivityBrain;
  std::vector<int32_t> productivityCosts;
  std::vector<float> productivitySpeeds;  // walking speed (units per second) by productivity level

  int32_t RollLevel() const { return rollBrain ? rollBrain->Level() : 0; }
  std::optional<int32_t> RollCost() const { return CostAt(rollLevelCosts, RollLevel()); }
  void UpgradeRoll();
  int32_t ContainerLevel() const { return containerBrain ? containerBrain->Level() : 0; }
  std::optional<int32_t> ContainerCost() const { return CostAt(containerLevelCosts, ContainerLevel()); }
  void UpgradeContainer();
  int32_t ProductivityLevel() const { return productivityBrain ? productivityBrain->Level() : 0; }
  std::optional<int32_t> ProductivityCost() const { return CostAt(productivityCosts, ProductivityLevel()); }
  void UpgradeProductivity();
  // The walking speed at the current productivity level, or at `level`: the table's entry,
  // its last one past the end; none for an empty table (the fisherman keeps his own).
  std::optional<float> WalkSpeed() const { return WalkSpeedAt(ProductivityLevel()); }
  std::optional<float> WalkSpeedAt(int32_t level) const;

  // The entry at `level`, or none past either end of the table.
  static std::optional<int32_t> CostAt(const std::vector<int32_t>& costs, int32_t level);

  void VisitFields(engine::FieldVisitor& v) override {
    ShopBrain::VisitFields(v);
    v.Field("rollBrain", rollBrain);
    v.Field("containerBrain", containerBrain);
    v.Field("rollLevelCosts", rollLevelCosts);
    v.Field("containerLevelCosts", containerLevelCosts);
    v.Field("productivityBrain", productivityBrain);
    v.Field("productivityCosts", productivityCosts);
    v.Field("productivitySpeeds", productivitySpeeds);
  }
  static constexpr float kMaxWalkSpeed = 100;
  void CheckFields(engine::FieldRules& r) override {
    if (!productivitySpeeds.empty()) r.PositiveTable("productivitySpeeds", productivitySpeeds, kMaxWalkSpeed);
  }
};
