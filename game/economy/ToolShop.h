#pragma once
// Sells three upgrades for gold: roller force, container capacity and productivity. The
// fisherman's entering opens the canvas with freshly filled cells; leaving closes it. A
// purchase (wired to the cells' buttons) spends the price and, only when the wallet could
// pay, raises the level, refreshes the cells and raises OnUpgrade (wired to a sound). A
// level at the end of its cost table shows "MAX" and cannot be bought. The walking speed
// of the productivity level goes out through OnWalkSpeed (wired to the fisherman) when
// the level starts and after every productivity purchase.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/core/SceneObject.h"
#include "game/economy/ToolShopBrain.h"
#include "game/economy/ToolShopCell.h"
#include "game/economy/Shop.h"

class ToolShop : public Shop {
  RR_TYPE(ToolShop, "")

 public:
  engine::Ref<ToolShopBrain> shopBrain;
  engine::Ref<ToolShopCell> rollElement;
  engine::Ref<ToolShopCell> containerElement;
  engine::Ref<ToolShopCell> productivityElement;
  engine::Ref<engine::SceneObject> shopCanvas;
  engine::WiredEvent<> OnUpgrade;
  engine::WiredEvent<float> OnWalkSpeed;

  void RollUpdate();
  void ContainerUpdate();
  void ProductivityUpdate();
  // Roller, container, productivity, in that order.
  void UpdateCell();
  // Raises OnWalkSpeed with the speed of the productivity level (nothing without a table).
  void ShowWalkSpeed();

  void OnInteractEnter(Fisherman* source) override;
  void OnInteractExit(Fisherman* source) override;
  void Enter() override {}
  void Exit() override {}
  void OnUpdate() override {}

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreated() override { ShowWalkSpeed(); }

 private:
  using Upgrade = void (ToolShopBrain::*)();
  void Purchase(std::optional<int32_t> price, Upgrade upgrade);
  static void Show(ToolShopCell* cell, int32_t level, std::optional<int32_t> price);
  bool HasBrain();
  bool warned_ = false;
};
