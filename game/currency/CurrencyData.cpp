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

namespace {

// One saved entry, read on its own (a Currency keeps its identity and cannot be copied).
struct Entry {
  int32_t count = 0;
  CurrencyType type = CurrencyType::GOLD;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("type", type);
  }
};

std::string JoinKinds(const std::vector<CurrencyType>& kinds) {
  std::string out;
  for (CurrencyType k : kinds) out += (out.empty() ? "" : ", ") + std::to_string(static_cast<int32_t>(k));
  return out;
}

}  // namespace

void CurrencyData::CheckFields(engine::FieldRules& rules) {
  std::vector<Entry> authored;
  bool saved = rules.ReadAuthored("Currencies", [&](engine::FieldVisitor& v) { v.Field("Currencies", authored); });
  if (!saved) {
    // Authored content: entry i is the balance of kind i.
    for (size_t i = 0; i < count_; ++i) {
      const auto type = static_cast<int32_t>(records_[i]->type);
      rules.Check("Currencies", type == static_cast<int32_t>(i),
                  "Currencies[" + std::to_string(i) + "] has the type " + std::to_string(type) + "; entry " +
                      std::to_string(i) + " must be the balance of the currency whose value is " + std::to_string(i),
                  [] {}, "");
    }
    CheckBalances(rules);
    return;
  }
  // The balances the file holds, by kind: the first entry of each kind.
  std::vector<Entry> repaired;
  std::vector<CurrencyType> missing;
  for (const Entry& want : authored) {
    Entry e{0, want.type};
    bool found = false;
    for (size_t i = 0; i < count_ && !found; ++i)
      if (records_[i]->type == want.type) {
        e.count = records_[i]->count;
        found = true;
      }
    if (!found) missing.push_back(want.type);
    repaired.push_back(e);
  }
  const size_t found = repaired.size() - missing.size();
  const size_t dropped = count_ > found ? count_ - found : 0;
  bool inPlace = count_ == repaired.size();
  for (size_t i = 0; inPlace && i < count_; ++i) inPlace = records_[i]->type == repaired[i].type;
  if (!inPlace) {
    std::string why = "Currencies holds " + std::to_string(count_) + " entries for " +
                      std::to_string(repaired.size()) + " kinds";
    if (!missing.empty()) why += ", lacking the kinds " + JoinKinds(missing);
    if (dropped > 0) why += ", with " + std::to_string(dropped) + " extra or duplicate entries";
    rules.Check(
        "Currencies", false, why,
        [&] {
          Resize(repaired.size());
          for (size_t i = 0; i < repaired.size(); ++i) {
            records_[i]->type = repaired[i].type;
            records_[i]->count = repaired[i].count;
          }
        },
        "one balance per kind, missing kinds at 0, the first entry of each kind kept");
  }
  CheckBalances(rules);
}

void CurrencyData::CheckBalances(engine::FieldRules& rules) {
  // A balance below 0 could never be spent from and would take purchases to pay it back.
  for (size_t i = 0; i < count_; ++i) {
    Currency& c = *records_[i];
    rules.Check("Currencies", c.count >= 0,
                "Currencies[" + std::to_string(i) + "] holds " + std::to_string(c.count) + ", below 0",
                [&c] { c.count = 0; }, "0");
  }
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
