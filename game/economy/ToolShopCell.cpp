/*
 * Writes level and price into the cell's texts; the stored state changes even when a text is
 * unset.
 */
#include "game/economy/ToolShopCell.h"

#include <string>

#include "game/currency/CurrencyManager.h"

void ToolShopCell::SetLevel(int32_t level) {
  if (levelText) levelText->SetText("LVL." + std::to_string(level));
}

void ToolShopCell::UpdateCell(int32_t level, int32_t price) {
  SetLevel(level);
  price_ = price;
  max_ = false;
  if (priceText) priceText->SetText(QCurrency::CurrencyManager::GetCurrencyText(price));
}

void ToolShopCell::UpdateMaxCell(int32_t level) {
  SetLevel(level);
  // Drops the earlier price, so price() cannot report a step that is gone.
  price_.reset();
  max_ = true;
  if (priceText) priceText->SetText(MAX_PRICE_TEXT);
}
