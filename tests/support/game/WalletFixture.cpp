/*
 * Makes the scene first, then the balances, then the manager that points at them, and leaves plain
 * pointers to both in the fixture. These belong to one engine, so after a restart BuildWorld must
 * run before either is used.
 */
#include "WalletFixture.h"

#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

namespace testing_support {

WalletTest::WalletTest() { BuildWorld(); }

void WalletTest::BuildWorld() {
  engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
  engine->scenes().LoadScene("Main");
  engine::TweenManager::Of(*engine);
  auto d = std::make_shared<QCurrency::CurrencyData>();
  d->SetName("CurrencyData");
  data = static_cast<QCurrency::CurrencyData*>(engine->resources().Add(d));
  auto m = std::make_shared<QCurrency::CurrencyManager>();
  m->SetName("CurrencyManager");
  m->data = data;
  engine->resources().Add(m);
  wallet = QCurrency::CurrencyManager::Instance();
}

}  // namespace testing_support
