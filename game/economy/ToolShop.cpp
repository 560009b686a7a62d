/*
 * Turns the shop's update calls into wallet payments and keeps the cells in step with the brain's
 * levels. Each update call reads the price at the current level and passes it to Purchase with a
 * pointer to the brain method that raises that level. Purchase leaves the level alone until the
 * wallet's callback reports payment, then refreshes the cells and raises the events.
 */
#include "game/economy/ToolShop.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/currency/CurrencyManager.h"

using QCurrency::CurrencyManager;
using QCurrency::CurrencyType;

void ToolShop::VisitFields(engine::FieldVisitor& v) {
  Shop::VisitFields(v);
  v.Field("shopBrain", shopBrain);
  v.Field("rollElement", rollElement);
  v.Field("containerElement", containerElement);
  v.Field("productivityElement", productivityElement);
  v.Field("shopCanvas", shopCanvas);
  v.Field("OnUpgrade", OnUpgrade);
  v.Field("OnWalkSpeed", OnWalkSpeed);
}

// Warns once per component, however often the shop is entered or a button pressed.
bool ToolShop::HasBrain() {
  if (shopBrain) return true;
  if (!warned_) {
    warned_ = true;
    engine::LogOf(engine()).Warning(
        "ToolShop on \"" + gameObject().GetName() + "\" has no shopBrain: it sells nothing.", this);
  }
  return false;
}

void ToolShop::RollUpdate() {
  if (HasBrain()) Purchase(shopBrain->RollCost(), &ToolShopBrain::UpgradeRoll);
}

void ToolShop::ContainerUpdate() {
  if (HasBrain()) Purchase(shopBrain->ContainerCost(), &ToolShopBrain::UpgradeContainer);
}

void ToolShop::ProductivityUpdate() {
  if (HasBrain()) Purchase(shopBrain->ProductivityCost(), &ToolShopBrain::UpgradeProductivity);
}

void ToolShop::ShowWalkSpeed() {
  // Tests the reference directly, so creating a shop without a brain logs nothing here.
  if (!shopBrain) return;
  if (std::optional<float> speed = shopBrain->WalkSpeed()) OnWalkSpeed.Invoke(*speed);
}

void ToolShop::Purchase(std::optional<int32_t> price, Upgrade upgrade) {
  if (!price) return;  // at the end of its cost table
  CurrencyManager* wallet = CurrencyManager::Instance();
  if (!wallet) return;
  // The callback holds a reference instead of a bare this, and checks both shop and brain again
  // when it runs.
  engine::Ref<ToolShop> self(this);
  wallet->Spend(*price, CurrencyType::GOLD, [self, upgrade](bool paid) {
    ToolShop* shop = self.Get();
    if (!paid || !shop || !shop->shopBrain) return;
    (shop->shopBrain.Get()->*upgrade)();
    // Runs after the level has risen, so the cells show the new level and the price of the step
    // after it.
    shop->UpdateCell();
    if (upgrade == &ToolShopBrain::UpgradeProductivity) shop->ShowWalkSpeed();
    shop->OnUpgrade.Invoke();
  });
}

void ToolShop::Show(ToolShopCell* cell, int32_t level, std::optional<int32_t> price) {
  if (!cell) return;
  // Tests whether a price exists, not its value: a price of 0 is shown as a price, not as MAX.
  if (price)
    cell->UpdateCell(level, *price);
  else
    cell->UpdateMaxCell(level);
}

void ToolShop::UpdateCell() {
  if (!HasBrain()) return;
  const ToolShopBrain& b = *shopBrain;
  Show(rollElement.Get(), b.RollLevel(), b.RollCost());
  Show(containerElement.Get(), b.ContainerLevel(), b.ContainerCost());
  Show(productivityElement.Get(), b.ProductivityLevel(), b.ProductivityCost());
}

void ToolShop::OnInteractEnter(Fisherman* /*source*/) {
  Enter();
  UpdateCell();
  if (shopCanvas) shopCanvas->SetActive(true);
}

void ToolShop::OnInteractExit(Fisherman* /*source*/) {
  Exit();
  if (shopCanvas) shopCanvas->SetActive(false);
}
