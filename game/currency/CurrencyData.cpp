#include "game/currency/CurrencyData.h"

#include <string>

#include "engine/core/Engine.h"

namespace QCurrency {

CurrencyData::CurrencyData() {
  SetCurrencies({{CurrencyType::GOLD, 0},
                 {CurrencyType::ROE_0, 0},
                 {CurrencyType::ROE_1, 0},
                 {CurrencyType::ROE_2, 0},
                 {CurrencyType::ROE_3, 0}});
}

Currency* CurrencyData::GetCurrency(CurrencyType currencyType) {
  // Unsigned, so that negative values land past the end too.
  const auto index = static_cast<uint32_t>(currencyType);
  if (index < count_) return records_[index].get();
  if (engine::Engine* e = engine::Engine::TryCurrent())
    e->log().Warning("No balance for currency type " + std::to_string(static_cast<int32_t>(currencyType)) +
                         ": Currencies holds " + std::to_string(count_) + " entries.",
                     this);
  return nullptr;
}

void CurrencyData::SetCurrencies(const std::vector<std::pair<CurrencyType, int32_t>>& entries) {
  Resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    Currency& c = *records_[i];
    c.type = entries[i].first;
    c.count = entries[i].second;
  }
}

void CurrencyData::Resize(size_t count) {
  while (records_.size() < count) records_.push_back(std::make_unique<Currency>());
  count_ = count;
}

void CurrencyData::VisitFields(engine::FieldVisitor& v) {
  QuendoLibrary::JSONSerializableScriptableObject::VisitFields(v);
  size_t n = count_;
  if (v.BeginArray("Currencies", n)) {
    if (v.IsReading()) Resize(n);
    for (size_t i = 0; i < count_; ++i) v.Field(nullptr, *records_[i]);
    v.EndArray();
  }
}

}  // namespace QCurrency
