/*
 * Takes a roe from its launch jump to its collection and then back to the pool or out of the
 * scene. A touch or the idle timer leads through the container to OnCollected, which starts the
 * flight and the shrinking side by side and credits the currency. All roes share one handle to the
 * latest flight, so overlapping collections close the container once, at the end of the last.
 */
#include "game/roe/Roe.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/currency/CurrencyManager.h"
#include "game/player/Fisherman.h"
#include "game/roe/Bezier.h"
#include "game/roe/RoeContainer.h"
#include "game/roe/RoeState.h"

namespace {
constexpr float kFlightSeconds = 1.0f;
constexpr float kShrinkDelay = 0.5f;
constexpr float kShrinkSeconds = 1.0f;
constexpr float kFlightPeak = 10.0f;  // control point above the container
}  // namespace

void Roe::Launch(float /*exitTime*/, engine::Vec3 position) {
  isCollected = false;
  isCollectable = false;
  idleCollectTween = engine::Tween();
  startPos = {};
  flightContainer = nullptr;
  const RoeData* data = brain.Get();
  if (!data) {
    engine().log().Warning("Roe has no RoeData: it cannot launch.", this);
    return;
  }
  engine::tween::Jump(transform(), position, data->jumpPower, data->numJumps, data->duration)
      .SetEase(data->easing)
      .OnComplete([this] { isCollectable = true; });
  // The timer does not try again: a roe refused then by a full container stays until something
  // else hands it over.
  idleCollectTween = engine::tween::DelayedCall(engine(), data->collectDelay, [this] { IdleCollect(); }).SetLink(*this);
}

engine::Tween& Roe::lastMovementTween() { return engine::Engine::Current().state<RoeState>().lastMovementTween; }

void Roe::IdleCollect() {
  if (RoeContainer* container = RoeContainer::instance()) container->Collect(this);
}

void Roe::OnInteractEnter(Fisherman* source) {
  if (source) source->OnInteract(this);
}

void Roe::OnInteractStay(Fisherman* source) {
  if (!source || !isCollectable || isCollected) return;
  RoeContainer* container = source->container.Get();
  if (container && !container->IsFull()) source->OnInteract(this);
}

void Roe::OnCollected(RoeContainer* container) {
  if (!isCollectable || isCollected || !container) return;
  isCollected = true;
  // The earlier flight keeps running but no longer closes the container.
  engine::Tween& lastMovementTween = engine().state<RoeState>().lastMovementTween;
  // Must come before the handle is replaced below, which loses hold of the earlier flight. If a
  // second roe follows after 0.4 s, the first arrives at 1.0 s without closing and the second
  // closes at 1.4 s.
  lastMovementTween.RemoveOnComplete();
  // Passing false stops the timer without completing it, so it does not hand over a roe that is
  // already on its way.
  if (idleCollectTween.IsPlaying()) idleCollectTween.Kill(false);

  startPos = transform().position();
  flightContainer = container;
  // Looked up again on arrival, so a container destroyed during the flight is skipped.
  engine::Ref<RoeContainer> closeOnArrival(container);
  lastMovementTween = engine::tween::Float(engine(), 0, 1, kFlightSeconds, [this](float x) { Fly(x); })
                          .SetLink(*this)
                          .OnComplete([closeOnArrival] {
                            if (RoeContainer* c = closeOnArrival.Get()) c->Close();
                          });
  // Ends at 0.5 + 1 = 1.5 s, after the 1 s flight. The flight is linked to this roe, so destroying
  // the roe sooner would cut the flight off before it closes the container.
  engine::tween::Scale(transform(), 0.0f, kShrinkSeconds)
      .SetDelay(kShrinkDelay)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] {
        if (pool)
          pool->Give(gameObject());
        else
          engine().Destroy(&gameObject());
      });
  Credit();
}

void Roe::Fly(float x) {
  // Aims at where the container is now, so the flight follows a moving fisherman.
  RoeContainer* container = flightContainer.Get();
  if (!container) return;
  const engine::Vec3 c = container->transform().position();
  // The curve passes below its control point: starting level with the container, x = 0.5 lies 5
  // units up, not 10.
  transform().SetPosition(Bezier::GetBezierPoint(startPos, c + engine::Vec3(0, kFlightPeak, 0), c, x));
}

void Roe::Credit() {
  QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance();
  if (!wallet) {
    engine().log().Warning("Roe found no CurrencyManager: nothing credited.", this);
    return;
  }
  wallet->Add(1, ToCurrencyType(brain ? brain->type : RoeType::NON));
}
