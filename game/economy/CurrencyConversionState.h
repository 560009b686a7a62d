#pragma once
// The conversion effects' shared callback for the whole run, kept in the engine's state.
#include "game/economy/CurrencyConversionCallback.h"

struct CurrencyConversionState {
  CurrencyConversionCallback OnConversion;
};
