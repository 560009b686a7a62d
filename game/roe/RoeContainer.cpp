/*
 * Turns the roe balances into a fill level from 0 to 1, shows it through a row of objects, and
 * opens or closes the lid through the animator. Collect relies on that level to refuse roes, so
 * the level must be refreshed whenever a balance or the capacity changes.
 */
#include "game/roe/RoeContainer.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeState.h"

using QCurrency::CurrencyType;

void RoeContainer::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("animator", animator);
  v.Field("brain", brain);
  v.Field("containerObj", containerObj);
  v.Field("currencyData", currencyData);
  v.Field("fillPercent", fillPercent);
}

RoeContainer* RoeContainer::instance() { return engine::StateOf<RoeState>(engine::CurrentEngine()).container.Get(); }

void RoeContainer::OnCreated() {
  // A container of a newly loaded level takes over once the previous one is gone.
  engine::Ref<RoeContainer>& shared = engine::StateOf<RoeState>(engine()).container;
  if (!shared) shared = this;
}

void RoeContainer::OnUpdate(int32_t count) {
  const int32_t cap = brain ? brain->Capacity() : 0;
  // A capacity of 0 counts as empty and avoids dividing by zero. With capacity 40, a count of 30
  // gives 0.75, 50 gives 1 and a negative count gives 0.
  const float f = cap == 0 ? 0.0f : std::clamp(static_cast<float>(count) / static_cast<float>(cap), 0.0f, 1.0f);
  if (f == fillPercent) return;
  fillPercent = f;
  saidFull_ = false;
  ShowFill();
}

void RoeContainer::OnUpdate() {
  uint32_t sum = 0;  // balances may be anything: wrap like the balances do
  if (QCurrency::CurrencyData* data = currencyData.Get()) {
    for (CurrencyType t : {CurrencyType::ROE_0, CurrencyType::ROE_1, CurrencyType::ROE_2, CurrencyType::ROE_3})
      if (QCurrency::Currency* c = data->GetCurrency(t)) sum += static_cast<uint32_t>(c->Count());
  }
  OnUpdate(static_cast<int32_t>(sum));
}

void RoeContainer::ShowFill() {
  const size_t n = containerObj.size();
  for (size_t i = 0; i < n; ++i) {
    if (engine::SceneObject* o = containerObj[i].Get())
      o->SetActive(static_cast<float>(i) / static_cast<float>(n) <= fillPercent);
  }
}

void RoeContainer::Collect(Roe* roe) {
  // The exact comparison works because the clamp yields exactly 1 once the count reaches capacity.
  if (fillPercent == 1.0f) {
    if (!saidFull_) engine::LogOf(engine()).Info("container is full.", this);
    // Keeps the message from repeating until the fill level changes.
    saidFull_ = true;
    return;
  }
  if (roe) roe->OnCollected(this);
  // The matching Close comes from the end of the latest roe's flight.
  Open();
}

void RoeContainer::Open() {
  if (engine::Animator* a = animator.Get()) a->SetBool("isOpen", true);
}

void RoeContainer::Close() {
  if (engine::Animator* a = animator.Get()) a->SetBool("isOpen", false);
}
