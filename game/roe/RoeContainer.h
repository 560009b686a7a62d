#pragma once
// The container on the fisherman's back. Its fill is the sum of the four roe balances
// against the capacity of its level, shown by a row of fill objects; it opens its lid while
// roe flies in and refuses roe once full. It counts nothing itself: the fill is as fresh as
// the last OnUpdate.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/currency/CurrencyData.h"
#include "game/roe/ContainerBrain.h"

class Roe;

class RoeContainer : public engine::Component {
  RR_TYPE(RoeContainer, "")

 public:
  // The container that self-collecting roe and the roe shop use: the first one created,
  // until its object is gone (RoeState, in the engine's state).
  static RoeContainer* instance();

  bool IsFull() const { return fillPercent == 1.0f; }
  // Recomputes the fill from a roe count: count / capacity, clamped to [0, 1] (0 for a
  // capacity of 0). Fill object i shows when i / N <= the fill.
  void OnUpdate(int32_t count);
  // The same from the sum of the four roe balances in `currencyData`.
  void OnUpdate();
  // Refuses the roe when full ("container is full.", logged once each time it becomes full,
  // not for every roe refused); otherwise lets it start its flight and opens the lid.
  void Collect(Roe* roe);
  void Open();
  void Close();

  engine::Ref<engine::Animator> animator;  // the lid follows its bool "isOpen"
  engine::Ref<ContainerBrain> brain;
  std::vector<engine::Ref<engine::SceneObject>> containerObj;  // fill indicators, first to last
  engine::Ref<QCurrency::CurrencyData> currencyData;
  float fillPercent = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreated() override;

 private:
  void ShowFill();
  bool saidFull_ = false;  // "container is full." was logged since the fill last changed
};
