/*
 * Keeps a plot's progress and passes changes on to Land through two events. Pay lowers the price
 * and raises OnUpdate, then unlocks the plot and raises OnReachable on its neighbours, whose lands
 * store the new flag. CheckFields brings saved values back into range, and ResetToAuthored returns
 * to the state that OnLoaded kept.
 */
#include "game/economy/LandBrain.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/economy/Land.h"

namespace {
// Initializing and Completion both build their handlers here, so what is unsubscribed names the
// same method and land as what was subscribed.
engine::Handler<> UpdateHandler(Land* land) { return engine::Handler<>::Bind<&Land::OnUpdate>(land); }
engine::Handler<bool> ReachableHandler(Land* land) { return engine::Handler<bool>::Bind<&Land::SetReachable>(land); }
}  // namespace

void LandBrain::Initializing(Land* land) {
  OnUpdate.Subscribe(UpdateHandler(land));
  OnReachable.Subscribe(ReachableHandler(land));
  land->ShowBrainState();
}

void LandBrain::Completion(Land* land) {
  OnUpdate.Unsubscribe(UpdateHandler(land));
  OnReachable.Unsubscribe(ReachableHandler(land));
}

// An amount of 0 leaves the price alone but still raises OnUpdate. At a price of 3, paying 2
// leaves 1 and the plot stays locked; paying 1 more opens it.
void LandBrain::Pay(int32_t amount) {
  if (amount != 0) currency.Remove(amount);
  // The land refreshes its label and, at a price of exactly 0, purchases itself first.
  OnUpdate.Invoke();
  // Set after the event, so isUnlocked is still false while the land runs Purchase.
  isUnlocked = currency.Count() <= 0;
  if (isUnlocked) SetReachables(true);
}

// Does not write the neighbour's flag: Land::SetReachable does that as the handler, and it ignores
// plots already bought.
void LandBrain::SetReachables(bool state) {
  for (auto& neighbour : reachable) {
    LandBrain* p = neighbour.Get();
    if (p && p->isReachable != state) p->OnReachable.Invoke(state);
  }
}

void LandBrain::CheckFields(engine::FieldRules& r) {
  QCurrency::Currency authored;
  // Read into a separate object so the current price is untouched. Without an authored value, any
  // known currency type passes and the price has no upper limit short of INT32_MAX.
  const bool saved = r.ReadAuthored("currency", [&](engine::FieldVisitor& v) { v.Field("currency", authored); });
  const int32_t type = static_cast<int32_t>(currency.Type());
  const bool typeOk = saved ? currency.Type() == authored.Type() : QCurrency::IsCurrencyType(type);
  const QCurrency::CurrencyType safeType = saved ? authored.Type() : QCurrency::CurrencyType::GOLD;
  r.Check("currency", typeOk, "currency.type is " + std::to_string(type) + ", not the plot's currency",
          [&] { currency.Restore(safeType, currency.Count()); },
          "type " + std::to_string(static_cast<int32_t>(safeType)));
  const int32_t least = isUnlocked ? 0 : 1;
  // With an authored price of 500, an unbought plot saved at 0 is raised to 1 and one saved at 900
  // is lowered to 500. Taking the larger value keeps the bounds in order for std::clamp, even if
  // the authored price is 0.
  const int32_t most = std::max(least, saved ? authored.Count() : INT32_MAX);
  const int32_t price = currency.Count();
  const int32_t safe = std::clamp(price, least, most);
  r.Check("currency", price == safe,
          "currency.count is " + std::to_string(price) + ", outside " + std::to_string(least) + " to " +
              std::to_string(most),
          [&] { currency.Restore(currency.Type(), safe); }, std::to_string(safe));
}

void LandBrain::OnLoaded() {
  authoredUnlocked_ = isUnlocked;
  authoredReachable_ = isReachable;
  authoredPrice_ = currency.Count();
}

void LandBrain::ResetToAuthored() {
  isUnlocked = authoredUnlocked_;
  isReachable = authoredReachable_;
  // Through Add and Remove, so the price label hears of the change.
  const int64_t change = int64_t{authoredPrice_} - currency.Count();
  // With 500 authored and 120 left, 380 is added. The range tests keep the narrowing casts exact;
  // a larger difference leaves the price as it is.
  if (change > 0 && change <= INT32_MAX) currency.Add(static_cast<int32_t>(change));
  if (change < 0 && change >= -int64_t{INT32_MAX}) currency.Remove(static_cast<int32_t>(-change));
}
