#pragma once
// A game world for tests that touch balances: an empty main scene, the tween manager, and
// a wallet ("CurrencyManager") over fresh balances ("CurrencyData") in the named resources.
#include "EngineFixture.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencyManager.h"

namespace testing_support {

class WalletTest : public EngineTest {
 protected:
  WalletTest();
  // The scene and the wallet, anew (after RestartEngine).
  void BuildWorld();

  QCurrency::CurrencyData* data = nullptr;
  QCurrency::CurrencyManager* wallet = nullptr;
};

}  // namespace testing_support
