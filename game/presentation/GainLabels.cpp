/*
 * Runs a pool of labels in which `rising_` holds, index for index, the state of each entry of
 * `labels`. OnEnabled records the resting look and hides the labels, Show starts one, and
 * OnLateFrame moves the started ones and frees them at the end.
 */
#include "game/presentation/GainLabels.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "game/currency/CurrencyManager.h"

namespace QuendoLibrary {

void GainLabels::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("labels", labels);
  v.Field("rise", rise);
  v.Field("duration", duration);
}

void GainLabels::OnEnabled() {
  rising_.assign(labels.size(), Rising{});
  for (size_t i = 0; i < labels.size(); ++i) {
    engine::WorldLabel* l = labels[i].Get();
    if (!l) continue;
    rising_[i] = {-1, l->screenOffset, l->alpha(), l->outlineColor.a};
    l->gameObject().SetActive(false);
  }
}

// A free slot wins at once; otherwise the earliest start does. Needs a non-empty pool, which Show
// checks first.
size_t GainLabels::Pick() const {
  size_t oldest = 0;
  for (size_t i = 0; i < rising_.size(); ++i) {
    if (rising_[i].started < 0) return i;
    if (rising_[i].started < rising_[oldest].started) oldest = i;
  }
  return oldest;
}

void GainLabels::Show(int32_t amount) {
  if (amount <= 0 || rising_.empty()) return;
  const size_t i = Pick();
  engine::WorldLabel* l = labels[i].Get();
  if (!l) return;
  rising_[i].started = engine::TimeOf(engine()).time();
  l->SetText("+" + QCurrency::CurrencyManager::GetCurrencyText(amount));
  l->gameObject().SetActive(true);
  Place(i, 0);
}

void GainLabels::OnLateFrame() {
  const float now = engine::TimeOf(engine()).time();
  for (size_t i = 0; i < rising_.size(); ++i) {
    if (rising_[i].started < 0) continue;
    // A duration of zero or less counts as finished, which also avoids the division by zero.
    const float t = duration > 0 ? (now - rising_[i].started) / duration : 1;
    if (t < 1) {
      Place(i, t);
      continue;
    }
    rising_[i].started = -1;
    if (engine::WorldLabel* l = labels[i].Get()) l->gameObject().SetActive(false);
  }
}

void GainLabels::Place(size_t i, float t) {
  engine::WorldLabel* l = labels[i].Get();
  if (!l) return;
  const Rising& r = rising_[i];
  const float eased = engine::EaseValue(engine::Ease::OutQuad, t);
  // Full until half time, then linear to 0: t = 0.75 gives 1 - 0.25 * 2 = 0.5. It scales the
  // recorded alphas, not the current ones, so the fade doesn't compound from frame to frame.
  const float fade = t < 0.5f ? 1 : std::max(0.0f, 1 - (t - 0.5f) * 2);
  l->screenOffset = {r.from.x, r.from.y + rise * eased};
  l->SetAlpha(r.alpha * fade);
  l->outlineColor.a = r.outlineAlpha * fade;
  l->UpdatePosition();
}

}  // namespace QuendoLibrary
