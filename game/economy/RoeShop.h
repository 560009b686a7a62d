#pragma once
// Where roe becomes gold. On each stay tick the first row of the table whose roe balance
// yields a payout converts that whole balance; the shop then raises OnConversion, refreshes
// the container's fill and rests 1.5 s (unscaled). Leaving it sends every landed roe in the
// level flying into the container.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/economy/RoeShopBrain.h"
#include "game/economy/Shop.h"

class RoeShop : public Shop {
  RR_TYPE(RoeShop, "")

 public:
  engine::Ref<engine::SceneObject> talk;  // part of the stall; not read here
  engine::Ref<RoeShopBrain> brain;
  bool isProccessing = false;  // resting after a conversion

  void Enter() override {}
  void OnUpdate() override;
  void Exit() override;

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Warn(const char* what);
  bool warned_ = false;
};
