/*
 * Looks up prices and speeds by level and forwards upgrades to the level assets, doing nothing
 * where one is unset.
 */
#include "game/economy/ToolShopBrain.h"

#include <algorithm>

std::optional<int32_t> ToolShopBrain::CostAt(const std::vector<int32_t>& costs, int32_t level) {
  // With three costs, levels 0 to 2 have a price and level 3 has none.
  if (level < 0 || static_cast<size_t>(level) >= costs.size()) return std::nullopt;
  return costs[static_cast<size_t>(level)];
}

void ToolShopBrain::UpgradeRoll() {
  if (rollBrain) rollBrain->UpgradeLevel();
}

void ToolShopBrain::UpgradeProductivity() {
  if (productivityBrain) productivityBrain->UpgradeLevel();
}

std::optional<float> ToolShopBrain::WalkSpeedAt(int32_t level) const {
  if (productivitySpeeds.empty()) return std::nullopt;
  // The empty check must come first, or last would be -1 and the clamp's range inverted. With
  // three speeds, level 5 reads entry 2.
  const auto last = static_cast<int32_t>(productivitySpeeds.size()) - 1;
  return productivitySpeeds[static_cast<size_t>(std::clamp(level, 0, last))];
}

void ToolShopBrain::UpgradeContainer() {
  if (containerBrain) containerBrain->UpgradeLevel();
}
