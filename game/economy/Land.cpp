/*
 * Shows one plot in the scene and takes the payments for it. OnFirstFrame subscribes the land to
 * its brain, which answers with ShowBrainState. From then on a stay tick spends gold, the wallet's
 * callback lowers the price in LandBrain::Pay, and the brain's event comes back to OnUpdate, which
 * opens the plot once nothing is left to pay.
 */
#include "game/economy/Land.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/currency/CurrencyManager.h"

namespace {
constexpr float kPopFrom = 0.5f;
constexpr float kPopSeconds = 1.0f;
}  // namespace

void Land::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("brain", brain);
  v.Field("assets", assets);
  v.Field("payment", payment);
  v.Field("priceText", priceText);
  v.Field("OnPurchase", OnPurchase);
}

bool Land::HasBrain() {
  if (brain) return true;
  if (!warned_) {
    warned_ = true;
    engine::LogOf(engine()).Warning("Land \"" + gameObject().GetName() + "\" has no brain: it cannot be bought.", this);
  }
  return false;
}

int32_t Land::Price() const { return brain ? brain->currency.Count() : 0; }

void Land::OnFirstFrame() {
  if (!HasBrain()) return;
  brain->Initializing(this);
}

// Takes back both subscriptions made through Initializing, so the brain stops calling this land.
void Land::OnDisabled() {
  if (brain) brain->Completion(this);
}

// Hides the payment area for either state, so ShowBrainState has to call this before
// SetReachableOnInitialize, which may show the area again.
void Land::Open(bool state) {
  if (assets) assets->SetActive(state);
  if (payment) payment->SetActive(false);
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(!state);
}

void Land::SetReachable(bool state) {
  if (!brain || brain->isUnlocked || state == brain->isReachable) return;
  brain->isReachable = state;
  if (payment) payment->SetActive(state);
}

// ShowBrainState passes the brain's own flag, which SetReachable would ignore as unchanged,
// leaving the payment area hidden.
void Land::SetReachableOnInitialize(bool state) {
  if (!brain || brain->isUnlocked) return;
  brain->isReachable = state;
  if (payment) payment->SetActive(state);
}

void Land::UpdatePayment() {
  if (priceText) priceText->SetText(QCurrency::CurrencyManager::GetCurrencyText(Price()));
}

void Land::ShowBrainState() {
  if (!brain) return;
  Open(brain->isUnlocked);
  SetReachableOnInitialize(brain->isReachable);
  UpdatePayment();
}

void Land::OnUpdate() {
  UpdatePayment();
  if (Price() == 0) Purchase();
}

// Changes only the scene; the saved flag and the neighbours are handled in LandBrain::Pay, after
// this returns.
void Land::Purchase() {
  Open(true);
  OnPurchase.Invoke();
  if (assets)
    engine::tween::Scale(assets->transform(), 1.0f, kPopSeconds)
        .From(engine::Vec3{kPopFrom, kPopFrom, kPopFrom})
        .SetEase(engine::Ease::OutElastic);
}

// For 10 the root of 81 is 9, giving 4; for 9 the root of 73 is about 8.54, giving 3.
int32_t Land::GetPayValue(int32_t count) {
  // 8m + 1 in 64 bits, so that no balance overflows it; the root itself is 32-bit float.
  const int64_t m = std::max<int64_t>(count, 0);
  const float root = std::sqrt(static_cast<float>(8 * m + 1));
  return static_cast<int32_t>((root - 1.0f) * 0.5f);
}

void Land::OnInteractStay(Fisherman* /*source*/) {
  if (!HasBrain()) return;
  const int32_t price = Price();
  if (price <= 0 || !brain->isReachable) return;
  QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance();
  if (!wallet) return;
  // With plenty of gold a price of 10 is paid as 4, 3, 2 and 1, leaving 6, 3, 1 and 0, so the
  // instalments shrink towards the end.
  const int32_t m = std::min(wallet->GetCount(QCurrency::CurrencyType::GOLD), price);
  int32_t n = GetPayValue(m);
  if (n == 0 || n > price) n = price;
  // The callback holds the brain and not the land, and lowers the price only when the wallet
  // reports the gold as paid.
  engine::Ref<LandBrain> paidTo(brain.Get());
  wallet->Spend(n, QCurrency::CurrencyType::GOLD, [paidTo, n](bool paid) {
    if (paid && paidTo) paidTo->Pay(n);
  });
}
