/*
 * Looks up prices by level and passes roller and container upgrades on to the assets that hold
 * those levels.
 */
#include "game/economy/ToolShopBrain.h"

std::optional<int32_t> ToolShopBrain::CostAt(const std::vector<int32_t>& costs, int32_t level) {
  // With two costs, levels 0 and 1 have a price and level 2 has none.
  if (level < 0 || static_cast<size_t>(level) >= costs.size()) return std::nullopt;
  return costs[static_cast<size_t>(level)];
}

void ToolShopBrain::UpgradeRoll() {
  if (rollBrain) rollBrain->UpgradeLevel();
}

void ToolShopBrain::UpgradeContainer() {
  if (containerBrain) containerBrain->UpgradeLevel();
}
