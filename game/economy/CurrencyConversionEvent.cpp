/*
 * Plays a shower of icons when the conversion it is set up for is announced. Each icon passes
 * through three stages chained by tween completions: from near the source element to a world-space
 * area, a hop around that area, then a flight in screen space into the target element. Each stage
 * draws its icons from its own pool and gives them back when it ends. Callbacks hold refs rather
 * than pointers, because the component or the icon may be gone by the time they run.
 */
#include "game/economy/CurrencyConversionEvent.h"

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CurrencyConversionState.h"

namespace {
constexpr float kScatterPixels = 130.0f;  // first-stage icons start left of and below the element
constexpr float kToAreaSeconds = 1.0f;
constexpr float kHopSpread = 3.0f;
constexpr float kHopPower = 3.0f;
constexpr int kHops = 2;
constexpr float kHopSeconds = 1.5f;
constexpr float kPauseSeconds = 0.3f;
constexpr float kIntoTargetSeconds = 1.5f;
}  // namespace

// The subscriber list lives in the current engine's state, so components in one engine share it.
CurrencyConversionCallback& CurrencyConversionEvent::OnConversion() {
  return engine::Engine::Current().state<CurrencyConversionState>().OnConversion;
}

void CurrencyConversionEvent::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("maxCount", maxCount);
  v.Field("perDelay", perDelay);
  v.Field("area", area);
  v.Field("fromParent", fromParent);
  v.Field("fromPrefab", fromPrefab);
  v.Field("from", from);
  v.Field("toParent", toParent);
  v.Field("toPrefab", toPrefab);
  v.Field("toPrefab2", toPrefab2);
  v.Field("to", to);
}

void CurrencyConversionEvent::OnCreated() {
  OnConversion().Subscribe(CurrencyConversionCallback::HandlerType::Bind<&CurrencyConversionEvent::OnConversionCallback>(this));
}

void CurrencyConversionEvent::OnDestroyed() {
  fromIcons_.Clear(engine());
  toIcons_.Clear(engine());
  screenIcons_.Clear(engine());
}

void CurrencyConversionEvent::OnDisabled() {
  OnConversion().Unsubscribe(CurrencyConversionCallback::HandlerType::Bind<&CurrencyConversionEvent::OnConversionCallback>(this));
}

bool CurrencyConversionEvent::CanPlay() {
  if (fromParent && fromPrefab && toParent && toPrefab && toPrefab2) return true;
  if (!warned_) {
    warned_ = true;
    engine().log().Warning("CurrencyConversionEvent on \"" + gameObject().GetName() +
                               "\" lacks a parent element or an icon template: it shows nothing.",
                           this);
  }
  return false;
}

void CurrencyConversionEvent::OnConversionCallback(QCurrency::CurrencyType x, QCurrency::CurrencyType y) {
  if (x != from || y != to) return;
  // currentCount holds the icons scheduled or in their first stage. With maxCount 10 and 7 under
  // way, this conversion adds 3. The room is computed before the loop because the loop raises the
  // count.
  const int32_t free = maxCount - currentCount;
  if (free <= 0 || !CanPlay()) return;
  engine::Ref<CurrencyConversionEvent> self(this);
  for (int32_t i = 0; i < free; ++i) {
    // Counted when scheduled, not when shown, so another conversion during the delays cannot claim
    // the same slot.
    ++currentCount;
    const float d = engine().random().Range(0.0f, perDelay);
    engine::tween::DelayedCall(engine(), d, [self] {
      if (CurrencyConversionEvent* e = self.Get()) e->FirstStage();
    }).SetLink(*this);
  }
}

void CurrencyConversionEvent::FirstStage() {
  // The references are tested again because the delay lies between CanPlay and this call. Each
  // early exit here returns the slot, or the room for later conversions would shrink for good.
  if (!fromParent || !fromPrefab) {
    --currentCount;
    return;
  }
  const float r1 = engine().random().Range(-1.0f, 0.0f);
  const float r2 = engine().random().Range(-1.0f, 0.0f);
  // The element's position is taken as screen pixels: each axis is shifted by -130 to 0 before
  // GetWorldPosition turns the result into a world point.
  const engine::Vec3 s = fromParent->transform().position() + engine::Vec3{r1 * kScatterPixels, r2 * kScatterPixels, 0};
  engine::SceneObject* icon = fromIcons_.Take(engine(), *fromPrefab, GetWorldPosition(s), engine::Quat::Identity());
  if (!icon) {
    --currentCount;
    return;
  }
  engine::Ref<CurrencyConversionEvent> self(this);
  engine::Ref<engine::SceneObject> made(icon);
  engine::tween::Move(icon->transform(), area, kToAreaSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self, made] {
        CurrencyConversionEvent* e = self.Get();
        if (!e) return;
        // The slot is freed as the first stage ends, so hopping and flying icons do not count
        // against maxCount.
        --e->currentCount;
        if (engine::SceneObject* o = made.Get()) e->fromIcons_.Give(*o);
        e->Converted();
      });
}

void CurrencyConversionEvent::Converted() {
  if (!toPrefab) return;
  engine::SceneObject* icon = toIcons_.Take(engine(), *toPrefab, area, engine::Quat::Identity());
  if (!icon) return;
  engine::Ref<CurrencyConversionEvent> self(this);
  engine::Ref<engine::SceneObject> made(icon);
  engine::tween::Jump(icon->transform(), area + GetRandomization(-kHopSpread, kHopSpread), kHopPower, kHops,
                      kHopSeconds)
      .SetEase(engine::Ease::Flash)
      .OnComplete([self, made, &owner = engine()] {
        engine::tween::DelayedCall(owner, kPauseSeconds, [self, made] {
          CurrencyConversionEvent* e = self.Get();
          engine::SceneObject* o = made.Get();
          if (e && o) e->FlyIntoTarget(*o);
        }).SetLink(*made.Get());
      });
}

void CurrencyConversionEvent::FlyIntoTarget(engine::SceneObject& icon) {
  engine::Camera* cam = MainCamera();
  const engine::Vec3 s = cam ? cam->WorldToScreenPoint(icon.transform().position()) : engine::Vec3{};
  // Given back before the checks below, so the world icon returns to its pool even when no screen
  // icon follows. Its position has to be read before this.
  toIcons_.Give(icon);
  if (!cam || !toParent || !toPrefab2) return;
  engine::Transform& parent = toParent->transform();
  const engine::Vec3 at{s.x, s.y, parent.position().z};
  engine::SceneObject* ui = screenIcons_.Take(engine(), *toPrefab2, at, engine::Quat::Identity(), &parent);
  if (!ui) return;
  engine::Ref<CurrencyConversionEvent> self(this);
  engine::Ref<engine::SceneObject> made(ui);
  // The icon is a child of the target element, so local zero is that element's own origin.
  engine::tween::LocalMove(ui->transform(), engine::Vec3{}, kIntoTargetSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self, made] {
        engine::SceneObject* o = made.Get();
        if (!o) return;
        // With the component gone there is no pool to return to, so the icon is destroyed instead.
        if (CurrencyConversionEvent* e = self.Get())
          e->screenIcons_.Give(*o);
        else
          o->engine().Destroy(o);
      });
}

engine::Camera* CurrencyConversionEvent::MainCamera() {
  if (!_main) _main = engine::Camera::FindMain(engine());
  return _main.Get();
}

engine::Vec3 CurrencyConversionEvent::GetWorldPosition(engine::Vec3 target) {
  engine::Camera* cam = MainCamera();
  if (!cam) return area;
  // A camera at z = -10 gives a depth of 10, its distance to the plane z = 0. Without a camera the
  // icon starts at the area itself.
  const float depth = -cam->transform().position().z;
  return cam->ScreenToWorldPoint(engine::Vec3{target.x, target.y, depth});
}

engine::Vec3 CurrencyConversionEvent::GetRandomization(float rangeMin, float rangeMax) {
  const float a = engine().random().Range(rangeMin, rangeMax);
  const float b = engine().random().Range(rangeMin, rangeMax);
  // Height stays 0, so landing points spread over x and z only.
  return {a, 0, b};
}
