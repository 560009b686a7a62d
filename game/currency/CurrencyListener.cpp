/*
 * Subscribes to one balance while enabled and passes its count on through OnUpdate.
 */
#include "game/currency/CurrencyListener.h"

namespace QCurrency {

void CurrencyListener::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("type", type);
  v.Field("data", data);
  v.Field("OnUpdate", OnUpdate);
}

void CurrencyListener::Invoke() {
  if (currency && subscribedData) OnUpdate.Invoke(currency->Count());
}

void CurrencyListener::OnEnabled() {
  // Remembers the asset used for this subscription, so OnDisabled still unsubscribes from the
  // right balance after `data` or `type` has changed.
  subscribedData = data;
  currency = data ? data->GetCurrency(type) : nullptr;
  if (currency) currency->OnUpdate.Subscribe(engine::Handler<>::Bind<&CurrencyListener::Invoke>(this));
}

void CurrencyListener::OnFirstFrame() { Invoke(); }

void CurrencyListener::OnDisabled() {
  // subscribedData is tested before the raw pointer is followed.
  if (currency && subscribedData) currency->OnUpdate.Unsubscribe(engine::Handler<>::Bind<&CurrencyListener::Invoke>(this));
}

}  // namespace QCurrency
