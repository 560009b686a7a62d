/*
 * Registers the currency assets and components with the type registry, so that content can hold
 * them and wire events to the two named operations.
 */
#include "game/currency/RegisterCurrencyTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencyListener.h"
#include "game/currency/CurrencyManager.h"
#include "game/currency/CurrencyUIElement.h"

void RegisterCurrencyTypes(engine::TypeRegistry& registry) {
  registry.Asset<QCurrency::CurrencyData>();
  registry.Asset<QCurrency::CurrencyManager>();
  // Content finds an operation by this string, so renaming the method alone leaves existing wiring
  // intact.
  registry.Component<QCurrency::CurrencyListener>().Operation("Invoke", &QCurrency::CurrencyListener::Invoke);
  registry.Component<QCurrency::CurrencyUIElement>().Operation("CurrencyElement_OnUpdate",
                                                               &QCurrency::CurrencyUIElement::CurrencyElement_OnUpdate);
}
