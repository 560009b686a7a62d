#include "game/currency/CurrencyData.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"

namespace QCurrency {

CurrencyData::CurrencyData() {
  // The order must follow the enum values, because lookup uses the position: ROE_2 has the value 3
  // and sits at index 3.
  SetCurrencies({{CurrencyType::GOLD, 0},
                 {CurrencyType::ROE_0, 0},
                 {CurrencyType::ROE_1, 0},
                 {CurrencyType::ROE_2, 0},
                 {CurrencyType::ROE_3, 0}});
}

Currency* CurrencyData::GetCurrency(CurrencyType currencyType) {
  // Unsigned, so that negative values land past the end too.
  const auto index = static_cast<uint32_t>(currencyType);
  // Compared with count_ and not records_.size(), so records left over from a longer list cannot
  // be reached.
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
  // Shrinking only hides records. Growing again brings them back with their old type and count, so
  // callers must overwrite the entries they expose.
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
  // The saved list wins, length included: a list in place (entry i of type i) is kept
  // whole, also when it holds more kinds than the authored one. Any other is rebuilt to
  // one balance per kind, authored or saved: each kind takes the first saved entry of its
  // type, kinds the file lacks start at 0, entries of no currency kind are dropped.
  bool inPlace = true;
  for (size_t i = 0; inPlace && i < count_; ++i) inPlace = static_cast<size_t>(records_[i]->type) == i;
  if (inPlace && count_ >= authored.size()) {
    CheckBalances(rules);
    return;
  }
  size_t length = authored.size();
  for (size_t i = 0; i < count_; ++i) {
    const auto type = static_cast<int32_t>(records_[i]->type);
    if (IsCurrencyType(type)) length = std::max(length, static_cast<size_t>(type) + 1);
  }
  std::vector<Entry> repaired;
  std::vector<CurrencyType> missing;
  size_t found = 0;
  for (size_t k = 0; k < length; ++k) {
    Entry e{0, static_cast<CurrencyType>(k)};
    bool saved = false;
    for (size_t i = 0; i < count_ && !saved; ++i)
      if (static_cast<size_t>(records_[i]->type) == k) {
        e.count = records_[i]->count;
        saved = true;
      }
    found += saved;
    if (!saved && k < authored.size()) missing.push_back(e.type);
    repaired.push_back(e);
  }
  const size_t dropped = count_ - found;
  std::string why = "Currencies holds " + std::to_string(count_) + " entries for " + std::to_string(repaired.size()) +
                    " kinds";
  if (!missing.empty()) why += ", lacking the kinds " + JoinKinds(missing);
  if (dropped > 0) why += ", with " + std::to_string(dropped) + " duplicate or unknown entries";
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
    // The loop below visits existing records, so the list must have the loaded length before it
    // starts.
    if (v.IsReading()) Resize(n);
    for (size_t i = 0; i < count_; ++i) v.Field(nullptr, *records_[i]);
    v.EndArray();
  }
}

}  // namespace QCurrency
