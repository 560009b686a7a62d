/*
 * A claim drives a chain of tween callbacks. Enter starts the fish's hop and the refill timer, and
 * the two then run independently: the timer feeds FillPercent, while the end of the fish's hop
 * leads to ConvertCoin, which pays and starts the coin's hop. HopInPlace serves both hops, and its
 * thenCoin flag picks what follows. The callbacks hold Refs and look the fisherman up again, since
 * he may be gone by the time they run.
 */
#include "game/economy/IdleFisherman.h"

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/currency/CurrencyManager.h"

namespace {
// Largest offset on each axis from the fisherman's position; the fish and the coin each draw their
// own.
constexpr float kSpread = 1.5f;
constexpr float kHopPower = 3.0f;
constexpr int kHops = 2;
constexpr float kHopSeconds = 1.5f;
constexpr float kPauseSeconds = 0.3f;
}  // namespace

void IdleFisherman::VisitFields(engine::FieldVisitor& v) {
  Shop::VisitFields(v);
  v.Field("brain", brain);
  v.Field("fishes", fishes);
  v.Field("slider", slider);
  v.Field("fillAmount", fillAmount);
}

// Once this returns true, Enter and Claim may dereference the brain and the fish template without
// checking again.
bool IdleFisherman::HasBrain() {
  if (brain && brain->fishPrefab && brain->coinPrefab) return true;
  if (!warned_) {
    warned_ = true;
    engine().log().Warning("IdleFisherman on \"" + gameObject().GetName() +
                               "\" has no brain or no fish or coin template: nothing can be claimed.",
                           this);
  }
  return false;
}

void IdleFisherman::FillPercent(float percent) {
  fillAmount = percent;
  if (slider) slider->SetValue(percent);
  if (percent >= 1) FishActivate(true);  // a lower value leaves the catch as it is
}

void IdleFisherman::FishActivate(bool state) {
  for (auto& fish : fishes)
    if (engine::SceneObject* o = fish.Get()) o->SetActive(state);
}

// The fill is tested before the brain, so the warning can only come from a fisherman who is ready
// to be claimed.
void IdleFisherman::Enter() {
  if (fillAmount < 1) return;
  if (!HasBrain()) return;
  Claim();
  FishActivate(false);
  // A timer still running would keep writing fillAmount alongside the new one.
  if (timerTween.IsPlaying()) timerTween.Kill(false);
  engine::Ref<IdleFisherman> self(this);
  timerTween = engine::tween::Float(engine(), 0, 1, brain->cooldown, [self](float x) {
                 if (IdleFisherman* f = self.Get()) f->FillPercent(x);
               }).SetLink(*this);
}

engine::Vec3 IdleFisherman::GetRandomization(float rangeMin, float rangeMax) {
  const float x = engine().random().Range(rangeMin, rangeMax);
  const float y = engine().random().Range(rangeMin, rangeMax);
  const float z = engine().random().Range(rangeMin, rangeMax);
  return {x, y, z};
}

// The payout hangs on this fish: ConvertCoin is reached only from the end of its hop.
void IdleFisherman::Claim() {
  const engine::Vec3 p = transform().position() + GetRandomization(-kSpread, kSpread);
  if (engine::SceneObject* fish = catches_.Take(engine(), *brain->fishPrefab, p, engine::Quat::Identity()))
    HopInPlace(*fish, p, true);
  FishActivate(false);
}

// Runs well after HasBrain was asked, so the coin template is tested again. The gold does not
// depend on the coin: without a template or a pooled object the wallet is still credited.
void IdleFisherman::ConvertCoin(engine::SceneObject& obj) {
  catches_.Give(obj);
  const engine::Vec3 q = transform().position() + GetRandomization(-kSpread, kSpread);
  if (brain->coinPrefab)
    if (engine::SceneObject* coin = coins_.Take(engine(), *brain->coinPrefab, q, engine::Quat::Identity()))
      HopInPlace(*coin, q, false);
  // Credited as the coin appears, not when it goes.
  if (QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance())
    wallet->Add(brain->coinAmount, QCurrency::CurrencyType::GOLD);
}

void IdleFisherman::HopInPlace(engine::SceneObject& made, engine::Vec3 at, bool thenCoin) {
  engine::Ref<IdleFisherman> self(this);
  engine::Ref<engine::SceneObject> object(&made);
  engine::tween::Jump(made.transform(), at, kHopPower, kHops, kHopSeconds)
      .SetEase(engine::Ease::Flash)
      .OnComplete([self, object, thenCoin, &owner = engine()] {
        // The fish or coin rests where it landed for this pause. The call is linked to that
        // object, not to the fisherman.
        engine::tween::DelayedCall(owner, kPauseSeconds, [self, object, thenCoin] {
          engine::SceneObject* o = object.Get();
          if (!o) return;
          if (!thenCoin) {
            // A coin goes back to the pool it came from; with no fisherman left there is no pool,
            // so it is destroyed.
            if (IdleFisherman* f = self.Get())
              f->coins_.Give(*o);
            else
              o->engine().Destroy(o);
            return;
          }
          if (IdleFisherman* f = self.Get(); f && f->brain) f->ConvertCoin(*o);
        }).SetLink(*object.Get());
      });
}
