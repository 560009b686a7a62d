/*
 * Updates the label at once on each value, but puts off hiding the cell to a delayed check that
 * reads the wallet afresh.
 */
#include "game/currency/CurrencyUIElement.h"

#include "engine/tween/Tweens.h"
#include "game/currency/CurrencyManager.h"

namespace QCurrency {

void CurrencyUIElement::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("text", text);
  v.Field("type", type);
  v.Field("cell", cell);
}

void CurrencyUIElement::CurrencyElement_OnUpdate(int32_t value) {
  if (engine::SceneObject* c = cell.Get()) {
    if (value == 0) {
      // Checks are not cancelled by disabling; they end only with this component.
      engine::tween::DelayedCall(engine(), kHideDelay, [this] { DisableAtZero(); }).SetLink(*this);
    } else if (!c->activeSelf()) {
      c->SetActive(true);
    }
  }
  if (engine::Text* t = text.Get()) t->SetText(CurrencyManager::GetCurrencyText(value));
}

void CurrencyUIElement::DisableAtZero() {
  engine::SceneObject* c = cell.Get();
  if (!c) return;
  CurrencyManager* wallet = CurrencyManager::Instance();
  // The balance is read now, not taken from the value that started the delay: after 0 and then 20
  // within the delay the cell stays shown. Without a wallet it is hidden.
  c->SetActive(wallet && wallet->GetCount(type) > 0);
}

}  // namespace QCurrency
