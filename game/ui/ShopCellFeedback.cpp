#include "game/ui/ShopCellFeedback.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/currency/CurrencyManager.h"
#include "game/presentation/AudioManager.h"

namespace QuendoGames::UITemplate {

void ShopCellFeedback::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("cell", cell);
  v.Field("button", button);
  v.Field("priceText", priceText);
  v.Field("coin", coin);
  v.Field("readyColor", readyColor);
  v.Field("shortColor", shortColor);
  v.Field("maxColor", maxColor);
  v.Field("priceColor", priceColor);
  v.Field("shortPriceColor", shortPriceColor);
  v.Field("deniedSound", deniedSound);
  v.Field("shakeDistance", shakeDistance);
  v.Field("shakeDuration", shakeDuration);
}

ShopCellFeedback::State ShopCellFeedback::Current() const {
  const ToolShopCell* c = cell.Get();
  if (!c) return State::Ready;
  if (c->isMax()) return State::Max;
  if (!c->price()) return State::Ready;  // not filled yet
  auto* wallet = QCurrency::CurrencyManager::Instance();
  if (!wallet) return State::Ready;
  return wallet->IsThereMore(*c->price(), QCurrency::CurrencyType::GOLD) ? State::Ready : State::Short;
}

void ShopCellFeedback::Show(State s) {
  state_ = s;
  shown_ = true;
  if (auto* b = button.Get()) {
    const engine::Rgba base = s == State::Ready ? readyColor : (s == State::Short ? shortColor : maxColor);
    b->SetColor({base.r, base.g, base.b, b->alpha()});
  }
  if (auto* t = priceText.Get()) {
    const engine::Rgba base = s == State::Short ? shortPriceColor : priceColor;
    t->SetColor({base.r, base.g, base.b, t->alpha()});
  }
  for (auto& o : coin)
    if (engine::SceneObject* c = o.Get()) c->SetActive(s != State::Max);
}

void ShopCellFeedback::OnEnabled() { shown_ = false; }

void ShopCellFeedback::OnFirstFrame() {
  // The button's listeners are wired by whoever places the canvas; this one joins them.
  if (auto* b = button.Get(); b && !listening_) {
    listening_ = true;
    engine::Ref<ShopCellFeedback> self(this);
    b->onClick.AddListener(this, "Tapped", [self] {
      if (ShopCellFeedback* f = self.Get()) f->Tapped();
    });
  }
}

void ShopCellFeedback::OnLateFrame() {
  const State now = Current();
  if (!shown_ || now != state_) Show(now);
}

void ShopCellFeedback::OnDisabled() {
  if (shake_.IsPlaying()) shake_.Kill(true);
  if (pop_.IsPlaying()) pop_.Kill(true);
}

void ShopCellFeedback::Tapped() {
  // The look of the last frame is what the player tapped, whatever the purchase did since.
  if (!shown_) Show(Current());
  if (state_ == State::Short) {
    Shake();
    QuendoLibrary::Audio::AudioManager::Play(deniedSound);
  } else if (state_ == State::Ready) {
    Pop();
  }
}

void ShopCellFeedback::Shake() {
  engine::Button* b = button.Get();
  if (!b) return;
  if (shake_.IsPlaying()) shake_.Kill(true);
  engine::Transform& t = b->transform();
  const engine::Vec3 rest = t.localPosition();
  const float distance = shakeDistance * b->scaleFactor();
  engine::Ref<engine::Button> target(b);
  // Three swings from side to side, dying away, back to rest at the end.
  shake_ = engine::tween::Float(engine(), 0, 1, shakeDuration, [target, rest, distance](float k) {
             if (engine::Button* bb = target.Get())
               bb->transform().SetLocalPosition(
                   rest + engine::Vec3{distance * (1 - k) * std::sin(k * 6 * engine::kPi), 0, 0});
           })
               .SetLink(*this)
               .SetUnscaledTime();
}

void ShopCellFeedback::Pop() {
  engine::Button* b = button.Get();
  if (!b) return;
  if (pop_.IsPlaying()) pop_.Kill(true);
  pop_ = engine::tween::PunchScale(b->transform(), {0.18f, 0.18f, 0}, 0.3f, 6, 0.4f).SetUnscaledTime();
}

}  // namespace QuendoGames::UITemplate
