#include "game/ui/RoeCounterShelf.h"

#include "engine/core/Engine.h"
#include "engine/ui/UIElement.h"
#include "game/currency/CurrencyManager.h"
#include "game/currency/CurrencyType.h"
#include "game/ui/LevelRoeKinds.h"

namespace QuendoGames::UITemplate {
namespace {
constexpr int32_t kFirstRoe = static_cast<int32_t>(QCurrency::CurrencyType::ROE_0);
}

void RoeCounterShelf::OnEnabled() {
  // No row is laid out yet: the first late frame lays it out for the level there is.
  shown_ = ~0u;
}

void RoeCounterShelf::OnLateFrame() {
  const uint32_t wanted = Wanted();
  if (wanted != shown_) Show(wanted);
}

uint32_t RoeCounterShelf::Wanted() const {
  uint32_t wanted = 0;
  // Roe carried in the container shows its counter even where no fish gives that kind (one
  // brought over from an earlier level), or it would count towards the fill unseen.
  const auto* wallet = QCurrency::CurrencyManager::Instance();
  if (QCurrency::CurrencyData* data = wallet ? wallet->data.Get() : nullptr)
    for (size_t i = 0; i < counters.size() && i < 32 && kFirstRoe + i < data->CurrencyCount(); ++i) {
      const QCurrency::Currency* c =
          data->GetCurrency(static_cast<QCurrency::CurrencyType>(kFirstRoe + static_cast<int32_t>(i)));
      if (c && c->Count() != 0) wanted |= 1u << i;
    }
  for (const LevelRoeKinds* level : engine().ComponentsOfType<LevelRoeKinds>()) {
    if (!level || !level->isActiveAndEnabled()) continue;
    for (size_t i = 0; i < counters.size() && i < 32; ++i)
      if (level->Has(kFirstRoe + static_cast<int32_t>(i))) wanted |= 1u << i;
  }
  return wanted;
}

void RoeCounterShelf::CollectElements() {
  // Done once, before anything moves: the recorded x values are the original ones, and reading
  // them again later would add up the shifts.
  collected_ = true;
  for (size_t i = 0; i < counters.size(); ++i) {
    engine::SceneObject* counter = counters[i].Get();
    if (!counter) continue;
    std::vector<engine::UIElement*> elements;
    counter->GetComponentsInChildren<engine::UIElement>(elements, true);
    for (engine::UIElement* e : elements)
      if (e->anchored) placed_.push_back({engine::Ref<engine::UIElement>(e), i, e->anchoredPosition.x});
  }
}

void RoeCounterShelf::Show(uint32_t wanted) {
  if (!collected_) CollectElements();
  shown_ = wanted;
  int count = 0;
  for (size_t i = 0; i < counters.size() && i < 32; ++i) count += (wanted >> i) & 1u;
  std::vector<float> centre(counters.size(), 0.0f);
  int slot = 0;
  for (size_t i = 0; i < counters.size() && i < 32; ++i) {
    if (!((wanted >> i) & 1u)) continue;
    // For mask 5 and a spacing of 100, count is 2, so counter 0 is centred at -50 and counter 2 at
    // 50.
    centre[i] = (static_cast<float>(slot++) - static_cast<float>(count - 1) / 2.0f) * spacing;
  }
  for (const Placed& p : placed_) {
    engine::UIElement* e = p.element.Get();
    if (!e) continue;
    e->anchoredPosition.x = centre[p.counter] + p.x;
    e->ApplyLayout();
  }
  for (size_t i = 0; i < counters.size(); ++i)
    if (engine::SceneObject* counter = counters[i].Get()) counter->SetActive(i < 32 && ((wanted >> i) & 1u));
}

}  // namespace QuendoGames::UITemplate
