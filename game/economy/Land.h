#pragma once
// One plot of land, bought with gold in instalments while the fisherman stands on its
// payment area: each stay tick pays the triangular root of what he can pay. At a price of
// 0 it opens (contents pop in, the payment area goes) and puts its neighbours on sale.
// Its state lives in the saved LandBrain, so a bought plot reopens at once after a restart.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/Text.h"
#include "game/economy/LandBrain.h"
#include "game/player/IInteractable.h"

class Fisherman;

class Land : public engine::Component, public IInteractable<Fisherman> {
  RR_TYPE(Land, "")

 public:
  engine::Ref<LandBrain> brain;
  engine::Ref<engine::SceneObject> assets;   // the contents, shown once bought
  engine::Ref<engine::SceneObject> payment;  // the payment area, shown while on sale
  engine::Ref<engine::Text> priceText;
  engine::WiredEvent<> OnPurchase;

  // The remaining price.
  int32_t Price() const;
  // Shows the contents (or hides them), hides the payment area, and disables the plot's
  // own collider once bought.
  void Open(bool state);
  // Follows a neighbour's purchase; a bought plot or an unchanged flag does nothing.
  void SetReachable(bool state);
  // The saved flag at start-up, shown even when unchanged.
  void SetReachableOnInitialize(bool state);
  void UpdatePayment();
  // Shows the brain's state: contents or payment area, on sale or not, and the price. At
  // start-up and after a reset of the brain.
  void ShowBrainState();
  // Opens the plot, raises OnPurchase and pops the contents in from half size.
  virtual void Purchase();
  // Refreshes the label and purchases at a price of exactly 0.
  virtual void OnUpdate();
  // The triangular root of `count`: the largest n with n(n + 1) / 2 <= count.
  static int32_t GetPayValue(int32_t count);

  void OnInteractEnter(Fisherman* /*source*/) override {}
  void OnInteractStay(Fisherman* source) override;
  void OnInteractExit(Fisherman* /*source*/) override {}

  void OnFirstFrame() override;
  void OnDisabled() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool HasBrain();
  bool warned_ = false;
};
