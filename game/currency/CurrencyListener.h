#pragma once
// Follows one balance and republishes every change through the wired int event OnUpdate, so
// that scene data can wire reactions (labels, the container's fill) to a balance. Publishes
// the balance once on its first frame; a change of `type` or `data` takes effect at the
// next enabling.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/currency/CurrencyData.h"

namespace QCurrency {

class CurrencyListener : public engine::Component {
  RR_TYPE(CurrencyListener, "QCurrency")

 public:
  // Raises OnUpdate with the current count. Every balance change arrives here, so a
  // derived listener that overrides it receives them all.
  virtual void Invoke();

  CurrencyType type = CurrencyType::GOLD;
  engine::Ref<CurrencyData> data;
  engine::WiredEvent<int32_t> OnUpdate;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 protected:
  Currency* currency = nullptr;  // found at the last enabling; lives as long as subscribedData

 private:
  engine::Ref<CurrencyData> subscribedData;
};

}  // namespace QCurrency
