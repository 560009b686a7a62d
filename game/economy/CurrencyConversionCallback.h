#pragma once
// Subscribers to one conversion of a source currency x into a target currency y.
#include "engine/core/EventList.h"
#include "game/currency/CurrencyType.h"

using CurrencyConversionCallback = engine::EventList<QCurrency::CurrencyType, QCurrency::CurrencyType>;
