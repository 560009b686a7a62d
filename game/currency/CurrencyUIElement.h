#pragma once
// A balance label: shows the short text of each value it is given and hides its cell half a
// second (real time) after the value dropped to zero, unless the wallet's balance has become
// positive again by then. Scene data wires CurrencyElement_OnUpdate to a listener's event.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyType.h"

namespace QCurrency {

class CurrencyUIElement : public engine::Component {
  RR_TYPE(CurrencyUIElement, "QCurrency")

 public:
  static constexpr float kHideDelay = 0.5f;

  void CurrencyElement_OnUpdate(int32_t value);

  engine::Ref<engine::Text> text;
  CurrencyType type = CurrencyType::GOLD;  // the balance consulted before hiding the cell
  engine::Ref<engine::SceneObject> cell;   // optional

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void DisableAtZero();
};

}  // namespace QCurrency
