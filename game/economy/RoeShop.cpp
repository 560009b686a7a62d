/*
 * Turns stay ticks into conversions, at most one per rest period. OnUpdate lets the brain's rows
 * change the balances, then tells the conversion effects and the container, and a delayed call
 * ends the rest by clearing isProccessing.
 */
#include "game/economy/RoeShop.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CurrencyConversionEvent.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"

namespace {
constexpr float kRestSeconds = 1.5f;
}

void RoeShop::VisitFields(engine::FieldVisitor& v) {
  Shop::VisitFields(v);
  v.Field("talk", talk);
  v.Field("brain", brain);
}

void RoeShop::Warn(const char* what) {
  if (warned_) return;
  warned_ = true;
  engine().log().Warning("RoeShop on \"" + gameObject().GetName() + "\" has no " + what + ": it converts nothing.", this);
}

void RoeShop::OnUpdate() {
  if (!brain) return Warn("brain");
  const RoeShopBrain::CurrencyConversionData* converted = nullptr;
  for (const auto& row : brain->conversions) {
    if (isProccessing) return;
    if (!row.IsValid()) continue;  // warned about when the table loaded
    int32_t conversion = 0;
    // The test itself performs the conversion, so the loop must stop at the first success. A
    // second row with roe waits for a stay tick after the rest.
    if (row.ConvertImmediately(conversion)) {
      converted = &row;
      break;
    }
  }
  if (!converted) return;
  // Set before the handlers run, so a handler that leads back into OnUpdate cannot convert again.
  isProccessing = true;
  CurrencyConversionCallback& onConversion = CurrencyConversionEvent::OnConversion();
  if (onConversion.HasHandlers()) onConversion.Invoke(converted->Source(), converted->y);
  if (RoeContainer* container = RoeContainer::instance())
    container->OnUpdate();
  else
    engine().log().Warning("RoeShop found no RoeContainer to refresh.", this);
  engine::Ref<RoeShop> self(this);
  engine::tween::DelayedCall(engine(), kRestSeconds, [self] {
    if (RoeShop* s = self.Get()) s->isProccessing = false;
  }).SetLink(*this);
}

// Calls IdleCollect on each roe found without filtering, and needs no brain.
void RoeShop::Exit() {
  for (Roe* roe : engine().FindObjectsOfType<Roe>()) roe->IdleCollect();
}
